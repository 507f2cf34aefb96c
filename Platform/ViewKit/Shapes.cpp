#include "Platform/ViewKit/Shapes.h"

#include <algorithm>
#include <array>

namespace Platform {

namespace {

// How far along each side a continuous corner reaches, in radii.
constexpr double continuousReach = 1.52866483;

// One continuous corner as (distance back along the incoming side, distance along the outgoing
// side) in radii, from where it leaves the straight side to where it joins the next one: three
// cubic curves, joined by two short straight pieces. Symmetric about the corner's diagonal.
struct CornerCurve
{
    std::array<double, 2> control1;
    std::array<double, 2> control2;
    std::array<double, 2> end;
};

constexpr std::array<CornerCurve, 3> cornerCurves{{
    {{1.08849323, 0}, {0.86840689, 0.02229345}, {0.66993427, 0.06549600}},
    {{0.37282392, 0.16905899}, {0.16905899, 0.37282392}, {0.06549600, 0.66993427}},
    {{0.02229345, 0.86840689}, {0, 1.08849323}, {0, continuousReach}},
}};
constexpr std::array<std::array<double, 2>, 2> cornerJoins{
    {{0.63149399, 0.07491100}, {0.07491100, 0.63149399}}};

// Adds the corner at `corner`, arriving along `incoming` (unit vector) and leaving along
// `outgoing`, with radius `radius`; the path is at the start of the corner already.
void addContinuousCorner(QPainterPath& path, QPointF corner, QPointF incoming, QPointF outgoing,
                         double radius)
{
    const auto at = [&](const std::array<double, 2>& point) {
        return corner - incoming * (point[0] * radius) + outgoing * (point[1] * radius);
    };
    for (std::size_t index = 0; index < cornerCurves.size(); ++index) {
        const CornerCurve& curve = cornerCurves[index];
        path.cubicTo(at(curve.control1), at(curve.control2), at(curve.end));
        if (index < cornerJoins.size()) {
            path.lineTo(at(cornerJoins[index]));
        }
    }
}

QPainterPath continuousPath(const QRectF& rect, double radius)
{
    const QPointF right(1, 0);
    const QPointF down(0, 1);
    QPainterPath path(QPointF(rect.left() + radius * continuousReach, rect.top()));
    path.lineTo(rect.right() - radius * continuousReach, rect.top());
    addContinuousCorner(path, rect.topRight(), right, down, radius);
    path.lineTo(rect.right(), rect.bottom() - radius * continuousReach);
    addContinuousCorner(path, rect.bottomRight(), down, -right, radius);
    path.lineTo(rect.left() + radius * continuousReach, rect.bottom());
    addContinuousCorner(path, rect.bottomLeft(), -right, -down, radius);
    path.lineTo(rect.left(), rect.top() + radius * continuousReach);
    addContinuousCorner(path, rect.topLeft(), -down, right, radius);
    path.closeSubpath();
    return path;
}

} // namespace

QPainterPath roundedRectanglePath(const QRectF& rect, double cornerRadius, RoundedCornerStyle style)
{
    QPainterPath path;
    if (rect.width() <= 0 || rect.height() <= 0) {
        return path;
    }
    const double half = std::min(rect.width(), rect.height()) / 2;
    double radius = std::max(0.0, cornerRadius);
    if (style == RoundedCornerStyle::continuous && radius > 0) {
        return continuousPath(rect, std::min(radius, half / continuousReach));
    }
    radius = std::min(radius, half);
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace Platform

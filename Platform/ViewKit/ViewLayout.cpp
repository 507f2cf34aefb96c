/*
 * Turns a View tree into a tree of placed nodes with resolved colours for a given size. build
 * mirrors the views as LayoutNodes: it works out each node's inherited environment, drops empty
 * children and expands labels. Layout then asks nodes for sizeThatFits under a proposal, caching
 * each answer per node per proposal, and place walks down again giving each child its origin.
 * Stacks split their length with divideLength; frames and padding adjust what they pass to their
 * one child. Geometry readers build their content only while being placed, and right-to-left
 * mirroring runs on the finished tree.
 */
#include "Platform/ViewKit/ViewLayout.h"

#include "Platform/ViewKit/QtTextMeasurer.h"
#include "Platform/ViewKit/Symbols.h"
#include "Platform/ViewKit/TextFitter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Platform {

namespace {

// Gap between stack neighbours when the stack sets none and neither neighbour is a spacer.
constexpr double defaultSpacing = 8;
// A spacer's length when it sets no minimum.
constexpr double defaultSpacerLength = 8;
// What a shape or geometry reader answers to an unspecified proposal.
constexpr double defaultShapeLength = 10;

// What a view inherits from the views around it.
struct Environment
{
    // The root environment; every view starts from it unless an outer view overrides a field.
    Font font = Font::body();
    Color foreground = Color::primary();
    std::optional<int> lineLimit;
    // 1 means the text is never shrunk.
    double minimumScaleFactor = 1;
};

// A view in its environment, with the sizes it has answered so far.
struct LayoutNode
{
    View view;
    Environment environment;
    // Set only for children of a horizontal stack, vertical stack or label; a spacer uses it to
    // choose which way it grows.
    std::optional<Axis> stackAxis; // the axis of the stack this view is a child of
    std::vector<LayoutNode> children;
    // Answers cached by exact proposal. The nodes are rebuilt on each layoutView call, so the
    // cache lasts one layout.
    std::vector<std::pair<ProposedSize, QSizeF>> answers;

    const ViewNode& node() const { return view.node(); }
    ViewKind kind() const { return node().kind; }
};

// A field a node sets applies to that node itself and everything it contains; fields it leaves
// unset pass through from `outer`.
Environment inherited(const Environment& outer, const ViewNode& node)
{
    Environment environment = outer;
    if (node.font) {
        environment.font = *node.font;
    }
    if (node.foreground) {
        environment.foreground = *node.foreground;
    }
    if (node.lineLimit) {
        environment.lineLimit = *node.lineLimit;
    }
    if (node.minimumScaleFactor) {
        environment.minimumScaleFactor = *node.minimumScaleFactor;
    }
    return environment;
}

LayoutNode build(const View& view, const Environment& outer, std::optional<Axis> stackAxis)
{
    // The node's own environment is worked out first, so its children inherit the node's settings.
    LayoutNode layoutNode{view, inherited(outer, view.node()), stackAxis, {}, {}};
    const ViewNode& node = view.node();
    std::optional<Axis> axis;
    if (node.kind == ViewKind::hstack || node.kind == ViewKind::label) {
        axis = Axis::horizontal;
    } else if (node.kind == ViewKind::vstack) {
        axis = Axis::vertical;
    }
    // Label nodes have no view children, so the icon and title are made here from the label's text
    // and symbol and laid out as a horizontal row.
    if (node.kind == ViewKind::label) {
        // A label lays out as an icon and a title side by side, centred.
        for (const View& part : {View(Image(node.symbol)), View(Text(node.text))}) {
            layoutNode.children.push_back(build(part, layoutNode.environment, axis));
        }
        return layoutNode;
    }
    for (const View& child : node.children) {
        // Empty children are left out of the tree, so stacks add no spacing around them.
        if (!child.isEmpty()) {
            layoutNode.children.push_back(build(child, layoutNode.environment, axis));
        }
    }
    return layoutNode;
}

double along(QSizeF size, Axis axis)
{
    return axis == Axis::horizontal ? size.width() : size.height();
}

double across(QSizeF size, Axis axis)
{
    return axis == Axis::horizontal ? size.height() : size.width();
}

std::optional<double> along(ProposedSize proposal, Axis axis)
{
    return axis == Axis::horizontal ? proposal.width : proposal.height;
}

std::optional<double> across(ProposedSize proposal, Axis axis)
{
    return axis == Axis::horizontal ? proposal.height : proposal.width;
}

// On the vertical axis, a length of 100 along and 50 across gives {width 50, height 100}.
ProposedSize proposalOn(Axis axis, std::optional<double> alongLength, std::optional<double> acrossLength)
{
    return axis == Axis::horizontal ? ProposedSize{alongLength, acrossLength}
                                    : ProposedSize{acrossLength, alongLength};
}

QSizeF sizeOn(Axis axis, double alongLength, double acrossLength)
{
    return axis == Axis::horizontal ? QSizeF(alongLength, acrossLength) : QSizeF(acrossLength, alongLength);
}

// An unset length stays unset; a set one is reduced but not below 0, so 10 shrunk by 16 gives 0.
std::optional<double> shrunk(std::optional<double> length, double by)
{
    if (!length) {
        return length;
    }
    return std::max(0.0, *length - by);
}

// Negative when the child is larger than the space: a 20-long child centred in 10 sits at -5.
double offsetFor(HorizontalAlignment alignment, double space, double length)
{
    switch (alignment) {
    case HorizontalAlignment::leading:
        return 0;
    case HorizontalAlignment::center:
        return (space - length) / 2;
    case HorizontalAlignment::trailing:
        return space - length;
    }
    return 0;
}

double offsetFor(VerticalAlignment alignment, double space, double length)
{
    switch (alignment) {
    case VerticalAlignment::top:
        return 0;
    case VerticalAlignment::center:
        return (space - length) / 2;
    case VerticalAlignment::bottom:
        return space - length;
    }
    return 0;
}

// Where a child of `size` sits inside `rect` (the child may be larger than the rect).
QPointF aligned(Alignment alignment, const QRectF& rect, QSizeF size)
{
    return {rect.x() + offsetFor(alignment.horizontal, rect.width(), size.width()),
            rect.y() + offsetFor(alignment.vertical, rect.height(), size.height())};
}

// How a stack divides its length among its children for one proposal.
struct StackPlan
{
    // The proposal and size chosen for each child are kept, so placement offers the same proposals
    // and finds the answers in the cache.
    std::vector<ProposedSize> proposals;
    std::vector<QSizeF> sizes;
    // Gap before each child; the first child's is 0.
    std::vector<double> spacingBefore;
    QSizeF size;
};

class Layout
{
public:
    // Only references are held, so the request and measurer must outlive the Layout.
    Layout(const LayoutRequest& request, const TextMeasurer& measurer)
        : m_request(request), m_measurer(measurer)
    {}

    // Stacks ask each child several times (at 0, at infinity, then at a share), and placement asks
    // again; the cache turns those repeats into lookups.
    QSizeF sizeThatFits(LayoutNode& node, ProposedSize proposal)
    {
        for (const auto& [asked, answer] : node.answers) {
            if (asked == proposal) {
                return answer;
            }
        }
        const QSizeF answer = computeSize(node, proposal);
        node.answers.emplace_back(proposal, answer);
        return answer;
    }

    LaidOutNode place(LayoutNode& node, QPointF origin, ProposedSize proposal)
    {
        const QSizeF size = sizeThatFits(node, proposal);
        // describe fills in content and colours; the parent has already chosen `origin`, and the
        // children are placed after that.
        LaidOutNode out = describe(node);
        out.frame = QRectF(origin, size);
        placeContent(node, out, proposal);
        return out;
    }

private:
    QSizeF computeSize(LayoutNode& node, ProposedSize proposal)
    {
        const ViewNode& view = node.node();
        switch (view.kind) {
        case ViewKind::empty:
            return {0, 0};
        case ViewKind::spacer:
            return spacerSize(node, proposal);
        case ViewKind::text:
            return fit(node, proposal).size;
        case ViewKind::image:
            // A symbol is a square whose side comes from the inherited font, whatever is offered.
            return {Symbols::side(node.environment.font), Symbols::side(node.environment.font)};
        case ViewKind::roundedRectangle:
        case ViewKind::geometryReader:
            // Shapes and geometry readers take whatever is offered; an unset side falls back to
            // 10.
            return {proposal.width.value_or(defaultShapeLength),
                    proposal.height.value_or(defaultShapeLength)};
        case ViewKind::vstack:
        case ViewKind::hstack:
        case ViewKind::label:
            return planStack(node, proposal).size;
        case ViewKind::zstack: {
            QSizeF size(0, 0);
            for (LayoutNode& child : node.children) {
                size = size.expandedTo(sizeThatFits(child, proposal));
            }
            return size;
        }
        case ViewKind::frame: {
            const QSizeF child = sizeThatFits(node.children.front(), fixedFrameProposal(view, proposal));
            // A fixed side answers its own length; an unset side answers the child's length.
            return {view.width.value_or(child.width()), view.height.value_or(child.height())};
        }
        case ViewKind::flexibleFrame:
            return flexibleFrameSize(node, proposal);
        case ViewKind::padding: {
            const EdgeInsets& insets = view.insets;
            const QSizeF child = sizeThatFits(node.children.front(), paddedProposal(view, proposal));
            // With a child of 80 x 20 and insets of 10 on every edge, the padding answers 100 x
            // 40.
            return {child.width() + insets.leading + insets.trailing,
                    child.height() + insets.top + insets.bottom};
        }
        }
        return {0, 0};
    }

    // A spacer grows along its stack's axis only; outside a stack it grows both ways.
    static QSizeF spacerSize(const LayoutNode& node, ProposedSize proposal)
    {
        // Along the stack axis the spacer takes the offered length but at least its minimum; an
        // unset offer gives the minimum. Across the axis it answers 0, so it adds nothing to the
        // stack's breadth.
        const double minimum = node.node().minLength.value_or(defaultSpacerLength);
        const auto grown = [minimum](std::optional<double> offered) {
            return std::max(minimum, offered.value_or(0));
        };
        if (!node.stackAxis) {
            // Outside a stack, an 8-long spacer offered nothing answers 8 x 8.
            return {grown(proposal.width), grown(proposal.height)};
        }
        return sizeOn(*node.stackAxis, grown(along(proposal, *node.stackAxis)), 0);
    }

    FittedText fit(const LayoutNode& node, ProposedSize proposal) const
    {
        const Environment& environment = node.environment;
        return fitText(node.node().text, environment.font, environment.lineLimit,
                       environment.minimumScaleFactor, proposal, m_measurer);
    }

    static ProposedSize fixedFrameProposal(const ViewNode& view, ProposedSize proposal)
    {
        return {view.width ? view.width : proposal.width, view.height ? view.height : proposal.height};
    }

    static ProposedSize paddedProposal(const ViewNode& view, ProposedSize proposal)
    {
        const EdgeInsets& insets = view.insets;
        // A width of 100 with 10-point leading and trailing insets offers the child 80; an unset
        // side stays unset.
        return {shrunk(proposal.width, insets.leading + insets.trailing),
                shrunk(proposal.height, insets.top + insets.bottom)};
    }

    // The child is offered the proposal kept within the bounds (an unspecified side takes the
    // ideal length); the frame answers the child's length, widened up to the offered length
    // towards a maximum and kept at least the minimum.
    static std::optional<double> flexibleChildLength(std::optional<double> offered,
                                                     std::optional<double> minimum,
                                                     std::optional<double> ideal,
                                                     std::optional<double> maximum)
    {
        // Offered 300 with a maximum of 200, the child is offered 200. An unset offer with no
        // ideal stays unset, so the child answers its own ideal.
        std::optional<double> length = offered ? offered : ideal;
        if (length && minimum) {
            length = std::max(*length, *minimum);
        }
        if (length && maximum) {
            length = std::min(*length, *maximum);
        }
        return length;
    }

    static double flexibleLength(double child, std::optional<double> offered, std::optional<double> minimum,
                                 std::optional<double> ideal, std::optional<double> maximum)
    {
        // With neither bound set, the frame answers the ideal only for an unset offer; otherwise
        // it answers the child's length.
        if (!minimum && !maximum) {
            return ideal && !offered ? *ideal : child;
        }
        // Examples: maximum infinity, child 50, offered 300 gives 300. Minimum 100, child 50,
        // offered 80 gives 100. Maximum infinity, child 150, offered 80 gives 150, so an infinite
        // maximum does not go below the child.
        const double target = offered.value_or(ideal.value_or(child));
        double length = child;
        if (minimum) {
            length = std::max(*minimum, std::min(length, target));
        }
        if (maximum) {
            length = std::min(*maximum, std::max(length, target));
        }
        return length;
    }

    static ProposedSize flexibleChildProposal(const FlexibleFrame& frame, ProposedSize proposal)
    {
        return {flexibleChildLength(proposal.width, frame.minWidth, frame.idealWidth, frame.maxWidth),
                flexibleChildLength(proposal.height, frame.minHeight, frame.idealHeight, frame.maxHeight)};
    }

    // The child is sized first under the bounded proposal, and its size is then stretched or
    // clamped on each side.
    QSizeF flexibleFrameSize(LayoutNode& node, ProposedSize proposal)
    {
        const FlexibleFrame& frame = node.node().flexible;
        const QSizeF child = sizeThatFits(node.children.front(), flexibleChildProposal(frame, proposal));
        return {
            flexibleLength(child.width(), proposal.width, frame.minWidth, frame.idealWidth, frame.maxWidth),
            flexibleLength(child.height(), proposal.height, frame.minHeight, frame.idealHeight,
                           frame.maxHeight)};
    }

    static bool isSpacer(const LayoutNode& node) { return node.kind() == ViewKind::spacer; }

    // Divides `available` along a stack's axis. When every child of bounded length fits at its
    // ideal length beside the least the unbounded ones (spacers, shapes) need, each gets that
    // length and the unbounded ones share the rest, so nothing wraps or shrinks in a row that
    // has room. Otherwise, least flexible first, each child is offered an equal share of what is
    // left.
    //
    // Example: a text 105 long on one line (50 when wrapped), a spacer (at least 8) and a 50-long
    // word in 200: 105 + 8 + 50 fits, so the texts keep 105 and 50 and the spacer takes the 45
    // left. Equal shares alone would offer the first text 75 and wrap it. In 150 they do not fit:
    // the word takes 50 of its 150 / 3, the first text wraps to the 50 of its 100 / 2.
    template <typename Offer, typename LengthFor>
    void divideLength(LayoutNode& node, double available, const Offer& offer, const LengthFor& lengthFor)
    {
        const std::size_t count = node.children.size();
        std::vector<double> flexibility(count, 0);
        std::vector<double> minimum(count, 0);
        std::vector<double> ideal(count, 0);
        for (std::size_t index = 0; index < count; ++index) {
            // A child's minimum is its length when offered 0 and its ideal is its length when
            // offered infinity. Spacers and shapes answer infinity as their ideal.
            minimum[index] = lengthFor(index, 0);
            ideal[index] = lengthFor(index, infinity);
            // With one child every flexibility stays 0 and the fast path below is skipped; the
            // lone child is offered everything available.
            if (count > 1) {
                const double range = ideal[index] - minimum[index];
                // Two infinite lengths subtract to NaN, which is treated as unlimited flexibility.
                flexibility[index] = std::isnan(range) ? infinity : range;
            }
        }
        std::vector<std::size_t> order(count);
        std::iota(order.begin(), order.end(), 0);

        double needed = 0;
        for (std::size_t index = 0; index < count; ++index) {
            // Children with an unbounded ideal count only their minimum towards what the row
            // needs.
            needed += std::isfinite(ideal[index]) ? ideal[index] : minimum[index];
        }
        if (count > 1 && needed <= available + 1e-9) {
            // Bounded children are offered their ideal and taken out of `order`, and what they
            // take leaves `available`. Only the unbounded children remain to share what is left.
            std::erase_if(order, [&](std::size_t index) {
                if (!std::isfinite(ideal[index])) {
                    return false;
                }
                available -= offer(index, ideal[index]);
                return true;
            });
        }

        // The sort is stable, so children of equal flexibility keep their order in the stack.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t left, std::size_t right) {
            return flexibility[left] < flexibility[right];
        });
        for (std::size_t position = 0; position < order.size(); ++position) {
            // Each child is offered an equal share of what remains, never below 0, and `available`
            // drops by what the child actually took. With 90 left for three children, a child that
            // takes only 20 of its 30 leaves the next child 70 / 2 = 35.
            const double offered = std::max(0.0, available / static_cast<double>(order.size() - position));
            available -= offer(order[position], offered);
        }
    }

    StackPlan planStack(LayoutNode& node, ProposedSize proposal)
    {
        // Labels and horizontal stacks both lay out horizontally.
        const Axis axis = node.kind() == ViewKind::vstack ? Axis::vertical : Axis::horizontal;
        const std::optional<double> explicitSpacing = node.node().spacing;
        std::vector<LayoutNode>& children = node.children;
        const std::size_t count = children.size();

        StackPlan plan;
        plan.proposals.resize(count);
        plan.sizes.resize(count);
        plan.spacingBefore.assign(count, 0);
        for (std::size_t index = 1; index < count; ++index) {
            const bool nextToSpacer = isSpacer(children[index - 1]) || isSpacer(children[index]);
            // Explicit spacing applies even next to spacers. The default is 8 between two
            // non-spacers and 0 beside a spacer, so three texts with no spacing set get 16 in
            // total.
            plan.spacingBefore[index] = explicitSpacing.value_or(nextToSpacer ? 0 : defaultSpacing);
        }
        const double spacing = std::accumulate(plan.spacingBefore.begin(), plan.spacingBefore.end(), 0.0);
        const std::optional<double> offered = along(proposal, axis);
        const std::optional<double> acrossOffered = across(proposal, axis);

        // offer records the chosen proposal and size for placement; lengthFor below only probes.
        // Both go through the cache.
        const auto offer = [&](std::size_t index, std::optional<double> length) {
            plan.proposals[index] = proposalOn(axis, length, acrossOffered);
            plan.sizes[index] = sizeThatFits(children[index], plan.proposals[index]);
            return along(plan.sizes[index], axis);
        };
        const auto lengthFor = [&](std::size_t index, double length) {
            return along(sizeThatFits(children[index], proposalOn(axis, length, acrossOffered)), axis);
        };

        // With no length offered along the axis, every child is offered an unset length and
        // answers its ideal.
        if (!offered) {
            for (std::size_t index = 0; index < count; ++index) {
                offer(index, std::nullopt);
            }
        } else {
            // Spacing is reserved first; if it exceeds the offer the remainder is negative, and
            // the shares clamp to 0.
            divideLength(node, *offered - spacing, offer, lengthFor);
        }

        double length = spacing;
        double breadth = 0;
        for (const QSizeF& size : plan.sizes) {
            length += along(size, axis);
            breadth = std::max(breadth, across(size, axis));
        }
        // The stack's size is the children's lengths plus spacing along the axis, and the widest
        // child across it.
        plan.size = sizeOn(axis, length, breadth);
        return plan;
    }

    LaidOutNode describe(const LayoutNode& node) const
    {
        const ViewNode& view = node.node();
        const Environment& environment = node.environment;
        const Appearance appearance = m_request.appearance;
        // Colours are resolved once here for the request's appearance, so the placed tree holds
        // plain values.
        const auto resolve = [&](const Color& color) {
            return ResolvedColor{color.rgb(appearance), color.alpha(appearance)};
        };

        LaidOutNode out;
        out.kind = view.kind;
        out.layoutDirection = m_request.layoutDirection;
        switch (view.kind) {
        case ViewKind::text:
        case ViewKind::label:
            out.text = view.text;
            out.font = environment.font;
            out.symbol = view.symbol;
            out.color = resolve(environment.foreground);
            break;
        case ViewKind::image:
            out.font = environment.font;
            out.symbol = view.symbol;
            out.color = resolve(environment.foreground);
            break;
        case ViewKind::roundedRectangle:
            out.cornerRadius = view.cornerRadius;
            out.cornerStyle = view.cornerStyle;
            // A fill set on the rectangle wins; otherwise the inherited foreground colour is used.
            out.color = resolve(view.fill.value_or(environment.foreground));
            break;
        default:
            break;
        }
        // A background belongs only to the view that set it; it is not inherited.
        if (view.background) {
            out.background = resolve(*view.background);
        }
        out.accessibilityChildren = view.accessibilityChildren;
        out.accessibilityLabel = view.accessibilityLabel;
        out.accessibilityHidden = view.accessibilityHidden;
        out.link = view.link;
        return out;
    }

    void placeContent(LayoutNode& node, LaidOutNode& out, ProposedSize proposal)
    {
        const ViewNode& view = node.node();
        const QRectF rect = out.frame;
        switch (view.kind) {
        case ViewKind::text:
            placeText(node, out, proposal);
            break;
        case ViewKind::vstack:
        case ViewKind::hstack:
        case ViewKind::label:
            placeStack(node, out, proposal);
            // After placement the label's text is replaced by its title child's text as shown,
            // which may be wrapped or truncated.
            if (view.kind == ViewKind::label) {
                out.text = out.children.back().text;
            }
            break;
        case ViewKind::zstack:
            for (LayoutNode& child : node.children) {
                // Every child gets the whole proposal and is aligned within the ZStack's frame,
                // which is as large as its largest child.
                const QSizeF size = sizeThatFits(child, proposal);
                out.children.push_back(place(child, aligned(view.alignment, rect, size), proposal));
            }
            break;
        case ViewKind::frame:
            placeSingle(node, out, fixedFrameProposal(view, proposal), rect);
            break;
        case ViewKind::flexibleFrame:
            placeSingle(node, out, flexibleChildProposal(view.flexible, proposal), rect);
            break;
        case ViewKind::padding: {
            const EdgeInsets& insets = view.insets;
            const QRectF inner = rect.adjusted(insets.leading, insets.top, -insets.trailing, -insets.bottom);
            placeSingle(node, out, paddedProposal(view, proposal), inner);
            break;
        }
        case ViewKind::geometryReader: {
            // The content is built for the final frame size and replaces any children from an
            // earlier placement. A missing builder or empty content places nothing.
            const View content = view.content ? view.content(rect.size()) : View();
            if (!content.isEmpty()) {
                node.children = {build(content, node.environment, std::nullopt)};
                out.children.push_back(
                    place(node.children.front(), rect.topLeft(), ProposedSize{rect.width(), rect.height()}));
            }
            break;
        }
        default:
            break;
        }
    }

    void placeSingle(LayoutNode& node, LaidOutNode& out, ProposedSize childProposal, const QRectF& rect)
    {
        LayoutNode& child = node.children.front();
        const QSizeF size = sizeThatFits(child, childProposal);
        // The child is aligned within `rect`, which for padding is the frame inset by the padding.
        out.children.push_back(place(child, aligned(node.node().alignment, rect, size), childProposal));
    }

    void placeStack(LayoutNode& node, LaidOutNode& out, ProposedSize proposal)
    {
        const Axis axis = node.kind() == ViewKind::vstack ? Axis::vertical : Axis::horizontal;
        const StackPlan plan = planStack(node, proposal);
        const QRectF rect = out.frame;
        const Alignment alignment = node.node().alignment;
        // `position` walks along the axis; each child is placed after its gap, and across the axis
        // it is aligned by the stack's alignment.
        double position = axis == Axis::horizontal ? rect.x() : rect.y();
        for (std::size_t index = 0; index < node.children.size(); ++index) {
            position += plan.spacingBefore[index];
            const QSizeF size = plan.sizes[index];
            QPointF origin;
            if (axis == Axis::horizontal) {
                origin = {position, rect.y() + offsetFor(alignment.vertical, rect.height(), size.height())};
            } else {
                origin = {rect.x() + offsetFor(alignment.horizontal, rect.width(), size.width()), position};
            }
            // Reusing the plan's proposal means the child's size comes from the cache and matches
            // the size the stack counted.
            out.children.push_back(place(node.children[index], origin, plan.proposals[index]));
            position += along(size, axis);
        }
    }

    void placeText(const LayoutNode& node, LaidOutNode& out, ProposedSize proposal) const
    {
        // Fitting is repeated with the same proposal, so it gives the same lines and scale that
        // sizing used.
        const FittedText fitted = fit(node, proposal);
        out.scaleFactor = fitted.scaleFactor;
        QStringList shown;
        // The first baseline sits one ascent below the frame's top; each later line is one line
        // height lower, starting at the leading edge.
        double baseline = out.frame.y() + fitted.metrics.ascent;
        const Font font = node.environment.font.scaled(fitted.scaleFactor);
        for (const QString& line : fitted.lines) {
            out.lines.push_back(
                TextLine{line, QPointF(out.frame.x(), baseline), m_measurer.width(line, font)});
            shown.push_back(line);
            baseline += fitted.metrics.lineHeight;
        }
        // The shown lines joined with newlines, so the node's text matches what is drawn,
        // including any truncation.
        out.text = shown.join(QLatin1Char('\n'));
    }

    const LayoutRequest& m_request;
    const TextMeasurer& m_measurer;
};

// Right to left mirrors every frame and line about the middle of the widget; text itself keeps
// its own direction.
void mirror(LaidOutNode& node, double width)
{
    // With a width of 300, a frame at x 10 that is 50 wide (right edge 60) moves to x 240.
    node.frame.moveLeft(width - node.frame.right());
    // Symbols whose names contain a "forward" part are flagged to be drawn mirrored.
    node.symbolMirrored = Symbols::pointsForward(node.symbol);
    for (TextLine& line : node.lines) {
        // Each line is flipped using its own width, so its text keeps its reading order but starts
        // from the mirrored edge.
        line.baselineOrigin.setX(width - line.baselineOrigin.x() - line.width);
    }
    for (LaidOutNode& child : node.children) {
        mirror(child, width);
    }
}

const TextMeasurer& measurerFor(const LayoutRequest& request)
{
    // The request's measurer if it sets one, otherwise the shared Qt-backed measurer.
    return request.measurer ? *request.measurer : QtTextMeasurer::shared();
}

} // namespace

LaidOutNode layoutView(const View& view, const LayoutRequest& request)
{
    Layout layout(request, measurerFor(request));
    // The root starts from the default environment and is not inside any stack.
    LayoutNode root = build(view, Environment{}, std::nullopt);
    const ProposedSize proposal{request.size.width(), request.size.height()};
    const QSizeF size = layout.sizeThatFits(root, proposal);
    const QRectF bounds(QPointF(0, 0), request.size);
    // The root is offered the whole size, and its answer is centred in the widget's bounds.
    LaidOutNode laidOut = layout.place(root, aligned(Alignment::center, bounds, size), proposal);
    if (request.layoutDirection == LayoutDirection::rightToLeft) {
        // Mirroring runs after placement, so layout works only in left-to-right coordinates.
        mirror(laidOut, request.size.width());
    }
    return laidOut;
}

} // namespace Platform

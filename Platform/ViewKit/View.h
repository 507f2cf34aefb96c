#pragma once

#include "Platform/ViewKit/ViewNode.h"

#include <QUrl>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace Platform {

// A declarative description of a piece of user interface: a small immutable value that holds a
// shared node. Views are built from the view types below and refined with modifiers, each of
// which returns a new view and leaves the original alone:
//
//     VStack(HorizontalAlignment::leading, 6, {
//         HStack(VerticalAlignment::center, 5, {
//             Image(u"flame.fill"_s).font(Font::system(15, FontWeight::semibold)).foregroundStyle(accent),
//             Text(u"6-day streak"_s).lineLimit(1).minimumScaleFactor(0.75),
//         }),
//         Spacer(),
//         Text(u"12 due"_s).font(Font::system(32, FontWeight::semibold).monospacedDigit()),
//     })
//     .accessibilityElement(AccessibilityChildBehavior::ignore)
//     .accessibilityLabel(summary)
//     .frame({.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::leading})
//     .widgetURL(link)
//
// Environment modifiers (font, foregroundStyle, lineLimit, minimumScaleFactor) apply to
// the view and everything inside it; a view inside that sets its own value keeps it, as does the
// inner of two modifiers of the same kind on one view. Layout and drawing happen elsewhere
// (ViewLayout.h, ViewRenderer.h); a View does no work of its own and is safe to share between
// threads.
class View
{
public:
    // An empty view: takes no space, and stacks skip it (no spacing either side).
    View();
    explicit View(std::shared_ptr<const ViewNode> node);

    const ViewNode& node() const { return *m_node; }
    bool isEmpty() const { return m_node->kind == ViewKind::empty; }

    // A frame of a fixed width and/or height (an unset side takes the child's size); the child is
    // offered that size and aligned inside it.
    View frame(std::optional<double> width, std::optional<double> height,
               Alignment alignment = Alignment::center) const;
    // A frame that answers the offered size kept within the given bounds; `.maxWidth = infinity`
    // takes all the width offered (but never less than the child needs).
    View frame(const FlexibleFrame& frame) const;
    View padding(EdgeInsets insets) const;
    View padding(double length) const { return padding(EdgeInsets::all(length)); }

    View font(const Font& font) const;
    View foregroundStyle(const Color& color) const;
    // Fills a shape; on other views the same as foregroundStyle.
    View fill(const Color& color) const;
    // At most `lines` lines of text (std::nullopt: no limit); the rest is truncated with "…".
    View lineLimit(std::optional<int> lines) const;
    // A text that does not fit may be drawn at down to `factor` times its size before it is
    // truncated.
    View minimumScaleFactor(double factor) const;
    // Fills the view's frame with `color` behind its content.
    View background(const Color& color) const;

    // Makes this view one accessibility element; with `ignore` its children are not exposed.
    View accessibilityElement(AccessibilityChildBehavior children = AccessibilityChildBehavior::ignore) const;
    View accessibilityLabel(const QString& label) const;
    View accessibilityHidden(bool hidden = true) const;

    // The link a click anywhere inside the view opens (a widget's link).
    View widgetURL(const QUrl& url) const;
    View link(const QUrl& url) const { return widgetURL(url); }

private:
    View modified(const std::function<void(ViewNode&)>& change) const;
    View wrapped(ViewKind kind, const std::function<void(ViewNode&)>& setUp) const;

    std::shared_ptr<const ViewNode> m_node;
};

using Views = std::vector<View>;

// Children stacked top to bottom, aligned across; `spacing` between neighbours (default: 8, and 0
// next to a spacer).
struct VStack : View
{
    explicit VStack(Views children) : VStack(HorizontalAlignment::center, std::nullopt, std::move(children))
    {}
    VStack(HorizontalAlignment alignment, Views children)
        : VStack(alignment, std::nullopt, std::move(children))
    {}
    VStack(HorizontalAlignment alignment, std::optional<double> spacing, Views children);
};

// Children side by side in reading order (leading to trailing), aligned across.
struct HStack : View
{
    explicit HStack(Views children) : HStack(VerticalAlignment::center, std::nullopt, std::move(children)) {}
    HStack(VerticalAlignment alignment, Views children) : HStack(alignment, std::nullopt, std::move(children))
    {}
    HStack(VerticalAlignment alignment, std::optional<double> spacing, Views children);
};

// Children on top of each other, later ones in front, aligned in the largest child's frame.
struct ZStack : View
{
    explicit ZStack(Views children) : ZStack(Alignment::center, std::move(children)) {}
    ZStack(Alignment alignment, Views children);
};

// Flexible space along its stack's axis, at least `minLength` (default 8) long; nothing across it.
struct Spacer : View
{
    explicit Spacer(std::optional<double> minLength = std::nullopt);
};

// A text shown verbatim, wrapping at word boundaries unless a line limit says otherwise.
struct Text : View
{
    explicit Text(const QString& text);
};

// A symbol image (see Symbols.h for the names), sized by the font.
struct Image : View
{
    explicit Image(const QString& systemName);
};

// An icon before a title on one line, separated by the default spacing; font and colour apply to
// both.
struct Label : View
{
    Label(const QString& title, const QString& systemImage);
};

// A rectangle with rounded corners that fills the space offered; `continuous` corners ease into the
// sides. Filled with fill() or else the foreground colour.
struct RoundedRectangle : View
{
    explicit RoundedRectangle(double cornerRadius, RoundedCornerStyle style = RoundedCornerStyle::continuous);
};

// Takes all the space offered and builds its content for that size; the content sits at the top
// leading corner.
struct GeometryReader : View
{
    explicit GeometryReader(std::function<View(QSizeF)> content);
};

// The views for 0, 1, ..., count - 1.
template <typename Function> Views ForEach(int count, Function&& function)
{
    Views views;
    views.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int index = 0; index < count; ++index) {
        views.push_back(function(index));
    }
    return views;
}

} // namespace Platform

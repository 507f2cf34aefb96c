/*
 * Builds View values. Each constructor and modifier allocates a fresh ViewNode, fills it in and
 * hands it to a View as a shared const pointer, so no existing view is changed. modified copies
 * the current node and edits the copy; it serves environment, background, accessibility and link
 * settings on the same view. wrapped makes a new node of a layout kind whose only child is this
 * view; it serves frames and padding. Environment-style modifiers keep a value already set, so the
 * innermost call wins. Accessibility and link modifiers overwrite, so the last call in a chain
 * wins.
 */
#include "Platform/ViewKit/View.h"

namespace Platform {

namespace {

// One node, built once on first use (a function-local static), is shared by every
// default-constructed view and every view built from a null pointer.
std::shared_ptr<const ViewNode> emptyNode()
{
    static const auto node = std::make_shared<const ViewNode>();
    return node;
}

// The kind is set before `setUp` runs; every other field keeps its default unless `setUp` sets it.
View makeView(ViewKind kind, const std::function<void(ViewNode&)>& setUp)
{
    auto node = std::make_shared<ViewNode>();
    node->kind = kind;
    setUp(*node);
    return View(std::move(node));
}

} // namespace

View::View() : m_node(emptyNode())
{}

// A null pointer is replaced by the shared empty node, so `m_node` is never null; node() and
// isEmpty() rely on this and dereference without a check.
View::View(std::shared_ptr<const ViewNode> node) : m_node(node ? std::move(node) : emptyNode())
{}

View View::modified(const std::function<void(ViewNode&)>& change) const
{
    // Copies the whole node, including its children vector; that copies the children's shared
    // pointers, not their nodes.
    auto node = std::make_shared<ViewNode>(*m_node);
    change(*node);
    return View(std::move(node));
}

View View::wrapped(ViewKind kind, const std::function<void(ViewNode&)>& setUp) const
{
    // The copy gives the lambda, which captures by reference, a value to put in `children`;
    // copying a View copies only its shared pointer.
    const View child = *this;
    return makeView(kind, [&](ViewNode& node) {
        node.children = {child};
        setUp(node);
    });
}

View View::frame(std::optional<double> width, std::optional<double> height, Alignment alignment) const
{
    return wrapped(ViewKind::frame, [&](ViewNode& node) {
        // The wrapper holds the size and alignment; the child's node is left untouched.
        node.width = width;
        node.height = height;
        node.alignment = alignment;
    });
}

View View::frame(const FlexibleFrame& frame) const
{
    return wrapped(ViewKind::flexibleFrame, [&](ViewNode& node) {
        node.flexible = frame;
        // The alignment is copied into `alignment` as well because placement reads `alignment` for
        // every single-child wrapper.
        node.alignment = frame.alignment;
    });
}

View View::padding(EdgeInsets insets) const
{
    return wrapped(ViewKind::padding, [&](ViewNode& node) { node.insets = insets; });
}

// The inner of two modifiers of one kind wins, as it would if each modifier wrapped the view.
View View::font(const Font& font) const
{
    // `value_or` keeps a font already on the node, so Text(t).font(a).font(b) draws in `a`.
    return modified([&](ViewNode& node) { node.font = node.font.value_or(font); });
}

View View::foregroundStyle(const Color& color) const
{
    return modified([&](ViewNode& node) { node.foreground = node.foreground.value_or(color); });
}

View View::fill(const Color& color) const
{
    // Only a rounded rectangle has its own fill; any other view forwards to foregroundStyle.
    if (m_node->kind != ViewKind::roundedRectangle) {
        return foregroundStyle(color);
    }
    return modified([&](ViewNode& node) { node.fill = node.fill.value_or(color); });
}

View View::lineLimit(std::optional<int> lines) const
{
    // The stored limit is itself optional, so an explicit std::nullopt counts as set: layout's
    // inherited copies it and lifts a limit coming from outside.
    return modified([&](ViewNode& node) { node.lineLimit = node.lineLimit.value_or(lines); });
}

View View::minimumScaleFactor(double factor) const
{
    return modified(
        [&](ViewNode& node) { node.minimumScaleFactor = node.minimumScaleFactor.value_or(factor); });
}

View View::background(const Color& color) const
{
    return modified([&](ViewNode& node) { node.background = node.background.value_or(color); });
}

View View::accessibilityElement(AccessibilityChildBehavior children) const
{
    // Plain assignment: a second call replaces the first.
    return modified([&](ViewNode& node) { node.accessibilityChildren = children; });
}

View View::accessibilityLabel(const QString& label) const
{
    return modified([&](ViewNode& node) { node.accessibilityLabel = label; });
}

View View::accessibilityHidden(bool hidden) const
{
    return modified([&](ViewNode& node) { node.accessibilityHidden = hidden; });
}

View View::widgetURL(const QUrl& url) const
{
    return modified([&](ViewNode& node) { node.link = url; });
}

VStack::VStack(HorizontalAlignment alignment, std::optional<double> spacing, Views children)
    : View(makeView(ViewKind::vstack, [&](ViewNode& node) {
          // A vertical stack places children only by the horizontal part; the vertical part is
          // filler.
          node.alignment = Alignment{alignment, VerticalAlignment::center};
          node.spacing = spacing;
          node.children = std::move(children);
      }))
{}

HStack::HStack(VerticalAlignment alignment, std::optional<double> spacing, Views children)
    : View(makeView(ViewKind::hstack, [&](ViewNode& node) {
          // A horizontal stack places children only by the vertical part; the horizontal part is
          // filler.
          node.alignment = Alignment{HorizontalAlignment::center, alignment};
          node.spacing = spacing;
          node.children = std::move(children);
      }))
{}

ZStack::ZStack(Alignment alignment, Views children)
    : View(makeView(ViewKind::zstack, [&](ViewNode& node) {
          node.alignment = alignment;
          node.children = std::move(children);
      }))
{}

// An unset length leaves layout to use its default minimum.
Spacer::Spacer(std::optional<double> minLength)
    : View(makeView(ViewKind::spacer, [&](ViewNode& node) { node.minLength = minLength; }))
{}

Text::Text(const QString& text) : View(makeView(ViewKind::text, [&](ViewNode& node) { node.text = text; }))
{}

Image::Image(const QString& systemName)
    : View(makeView(ViewKind::image, [&](ViewNode& node) { node.symbol = systemName; }))
{}

// Title and symbol share one node; layout expands it into an image and a text side by side.
Label::Label(const QString& title, const QString& systemImage)
    : View(makeView(ViewKind::label, [&](ViewNode& node) {
          node.text = title;
          node.symbol = systemImage;
      }))
{}

RoundedRectangle::RoundedRectangle(double cornerRadius, RoundedCornerStyle style)
    : View(makeView(ViewKind::roundedRectangle, [&](ViewNode& node) {
          node.cornerRadius = cornerRadius;
          node.cornerStyle = style;
      }))
{}

// The builder is stored, not called; layout calls it during placement with the final size.
GeometryReader::GeometryReader(std::function<View(QSizeF)> content)
    : View(makeView(ViewKind::geometryReader, [&](ViewNode& node) { node.content = std::move(content); }))
{}

} // namespace Platform

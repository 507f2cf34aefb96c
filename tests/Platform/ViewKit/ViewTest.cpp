/*
 * Checks that modifiers on a View build a tree of ViewNode values. A frame modifier wraps the view
 * in a new node of kind flexibleFrame, while the other modifiers shown, such as font, lineLimit,
 * foregroundStyle, the accessibility ones and widgetURL, set fields on the node they are applied
 * to. Applying a modifier leaves the original view unchanged, and of two modifiers of one kind the
 * inner one stays.
 */
#include "Platform/ViewKit/View.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

TEST(View, ComposesStacksAndModifiersAsValues)
{
    const Color accent(0x0967D8, 0x66A6FF);
    const View text = Text(QStringLiteral("12 due"));
    const View view =
        VStack(HorizontalAlignment::leading, 6,
               {
                   HStack(VerticalAlignment::center, 5,
                          {Image(QStringLiteral("flame.fill")).foregroundStyle(accent), Spacer()}),
                   text.font(Font::system(32, FontWeight::semibold).monospacedDigit()).lineLimit(1),
               })
            .accessibilityElement()
            .accessibilityLabel(QStringLiteral("summary"))
            .frame({.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::leading})
            .widgetURL(QUrl(QStringLiteral("orvantelapp://today")));

    // The outermost frame modifier becomes the root node, and the widgetURL applied after it sets
    // that node's link without adding another node.
    const ViewNode& frame = view.node();
    EXPECT_EQ(frame.kind, ViewKind::flexibleFrame);
    EXPECT_EQ(frame.flexible.maxWidth, infinity);
    EXPECT_EQ(frame.alignment, Alignment::leading);
    EXPECT_EQ(frame.link.toString(), QStringLiteral("orvantelapp://today"));
    ASSERT_EQ(frame.children.size(), 1u);

    const ViewNode& stack = frame.children[0].node();
    EXPECT_EQ(stack.kind, ViewKind::vstack);
    EXPECT_EQ(stack.spacing, 6.0);
    // accessibilityElement records that the stack's children are ignored.
    EXPECT_EQ(stack.accessibilityChildren, AccessibilityChildBehavior::ignore);
    EXPECT_EQ(stack.accessibilityLabel, QStringLiteral("summary"));
    ASSERT_EQ(stack.children.size(), 2u);
    // The foreground style sits on the image node inside the HStack, not on the stack.
    EXPECT_EQ(stack.children[0].node().children[0].node().foreground, accent);
    EXPECT_EQ(stack.children[1].node().font->size, 32);
    EXPECT_TRUE(stack.children[1].node().font->monospacedDigits);
    EXPECT_EQ(stack.children[1].node().lineLimit, std::optional<int>(1));

    // Modifiers return new views and leave the original alone.
    EXPECT_FALSE(text.node().font.has_value());
}

TEST(View, InnerModifierOfOneKindWins)
{
    const View view = Text(QStringLiteral("a")).font(Font::system(10)).font(Font::system(20));
    // The font applied first, size 10, stays; the later size 20 does not replace it.
    EXPECT_EQ(view.node().font->size, 10);
}

TEST(Color, ResolvesInEachAppearance)
{
    const Color accent(0x0967D8, 0x66A6FF);
    EXPECT_EQ(accent.rgb(Appearance::light), 0x0967D8u);
    EXPECT_EQ(accent.rgb(Appearance::dark), 0x66A6FFu);
    const Color faint = accent.opacity(0.22);
    // opacity sets the alpha and keeps the colour's rgb in each appearance.
    EXPECT_DOUBLE_EQ(faint.alpha(Appearance::light), 0.22);
    EXPECT_EQ(faint.rgb(Appearance::dark), 0x66A6FFu);
    // A colour given a single value uses it in the dark appearance too.
    EXPECT_EQ(Color(0x181B1F).rgb(Appearance::dark), 0x181B1Fu);
}

} // namespace

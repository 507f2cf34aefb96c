/*
 * Tests the JSON that treeJson writes for a laid-out view tree, and the names it writes for enum
 * values. The first test lays out a small vertical stack with a fixed text measurer in the dark
 * appearance, then checks which keys each node carries and which it leaves out. The second test
 * pins the name tables for view kinds, font weights, corner styles and accessibility child
 * behaviours. Layout must run before treeJson, because frames and resolved colours come from the
 * layout result rather than from the view.
 */
#include "Platform/ViewKit/ViewTreeJson.h"

#include "Platform/ViewKit/ViewLayout.h"
#include "tests/Support/EnumNamesAssertions.h"
#include "tests/Support/FixedTextMeasurer.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace Platform;

namespace {

TEST(ViewTreeJson, WritesEveryNodeWithTheKeysThatApplyToIt)
{
    // Passed to the layout request as its text measurer, so the text size and the stack frame
    // asserted below are fixed numbers.
    const Testing::FixedTextMeasurer metrics;
    // The second value is the one used in the dark appearance: with Appearance::dark below, the
    // text and the fill both come out as #66A6FF.
    const Color accent(0x0967D8, 0x66A6FF);
    const View view =
        VStack(HorizontalAlignment::leading, 4,
               {
                   Text(QStringLiteral("12 due"))
                       .font(Font::system(12, FontWeight::semibold).monospacedDigit())
                       .foregroundStyle(accent),
                   Image(QStringLiteral("flame.fill")).font(Font::system(10)).accessibilityHidden(),
                   RoundedRectangle(2.8).fill(accent.opacity(0.22)).frame(10, 10),
               })
            .accessibilityElement()
            .accessibilityLabel(QStringLiteral("6-day streak. 12 cards due."))
            .widgetURL(QUrl(QStringLiteral("orvantelapp://today")));
    // The stack is laid out in a 100 by 50 box and centred there. With a 36 by 45 stack, x = (100
    // - 36) / 2 = 32 and y = (50 - 45) / 2 = 2.5, which are the frame values expected next.
    const QJsonObject root = treeJson(
        layoutView(view, LayoutRequest{{100, 50}, Appearance::dark, LayoutDirection::leftToRight, &metrics}));

    EXPECT_EQ(root[u"type"].toString(), QStringLiteral("vstack"));
    EXPECT_EQ(root[u"frame"].toObject(), (QJsonObject{{QStringLiteral("x"), 32},
                                                      {QStringLiteral("y"), 2.5},
                                                      {QStringLiteral("width"), 36},
                                                      {QStringLiteral("height"), 45}}));
    // accessibilityElement() with no argument is written as the "ignore" child behaviour.
    EXPECT_EQ(root[u"accessibilityElement"].toString(), QStringLiteral("ignore"));
    EXPECT_EQ(root[u"accessibilityLabel"].toString(), QStringLiteral("6-day streak. 12 cards due."));
    EXPECT_EQ(root[u"link"].toString(), QStringLiteral("orvantelapp://today"));
    // Keys appear only where they apply; the stack has no foreground style or fill, so it has no
    // "color" key.
    EXPECT_FALSE(root.contains(u"color"));
    const QJsonArray children = root[u"children"].toArray();
    ASSERT_EQ(children.size(), 3);

    const QJsonObject text = children[0].toObject();
    EXPECT_EQ(text[u"type"].toString(), QStringLiteral("text"));
    EXPECT_EQ(text[u"text"].toString(), QStringLiteral("12 due"));
    EXPECT_EQ(text[u"font"].toObject(), (QJsonObject{{QStringLiteral("size"), 12},
                                                     {QStringLiteral("weight"), QStringLiteral("semibold")},
                                                     {QStringLiteral("monospacedDigits"), true}}));
    EXPECT_EQ(text[u"scaleFactor"].toDouble(), 1);
    EXPECT_EQ(text[u"color"].toString(), QStringLiteral("#66A6FF"));
    // Scale factor and opacity are written even at their neutral value of 1.
    EXPECT_EQ(text[u"opacity"].toDouble(), 1);
    EXPECT_TRUE(text[u"children"].toArray().isEmpty());
    // accessibilityHidden is written only on the node that set it, which here is the image.
    EXPECT_FALSE(text.contains(u"accessibilityHidden"));

    const QJsonObject image = children[1].toObject();
    EXPECT_EQ(image[u"type"].toString(), QStringLiteral("image"));
    EXPECT_EQ(image[u"symbol"].toString(), QStringLiteral("flame.fill"));
    EXPECT_TRUE(image[u"accessibilityHidden"].toBool());

    // .frame(10, 10) wraps the rectangle in a frame node, so the rectangle is that node's first
    // child rather than the stack's third.
    const QJsonObject frame = children[2].toObject();
    EXPECT_EQ(frame[u"type"].toString(), QStringLiteral("frame"));
    const QJsonObject cell = frame[u"children"].toArray()[0].toObject();
    EXPECT_EQ(cell[u"type"].toString(), QStringLiteral("roundedRectangle"));
    EXPECT_EQ(cell[u"cornerRadius"].toDouble(), 2.8);
    // RoundedRectangle(2.8) without a style argument is written with the "continuous" corner
    // style.
    EXPECT_EQ(cell[u"cornerStyle"].toString(), QStringLiteral("continuous"));
    // accent.opacity(0.22) keeps the accent's colour and moves the 0.22 into the separate
    // "opacity" key.
    EXPECT_EQ(cell[u"color"].toString(), QStringLiteral("#66A6FF"));
    // Compared within a few ulps, because the opacity is a computed double.
    EXPECT_DOUBLE_EQ(cell[u"opacity"].toDouble(), 0.22);
    // The rectangle takes its 10 by 10 size from the frame that wraps it.
    EXPECT_EQ(cell[u"frame"].toObject()[u"width"].toDouble(), 10);
}

// The names the tree gives kinds, weights, corner styles and accessibility elements: what tools
// reading `render --format tree` match on.
TEST(ViewTreeJson, NamesEveryKindWeightCornerStyleAndChildBehavior)
{
    // flexibleFrame shares the name "frame" with frame, so namesExactly expects "frame" to be read
    // back as ViewKind::frame, the first row with that name.
    EXPECT_TRUE(Testing::namesExactly(viewKindNames, {{ViewKind::empty, "empty"},
                                                      {ViewKind::vstack, "vstack"},
                                                      {ViewKind::hstack, "hstack"},
                                                      {ViewKind::zstack, "zstack"},
                                                      {ViewKind::spacer, "spacer"},
                                                      {ViewKind::text, "text"},
                                                      {ViewKind::label, "label"},
                                                      {ViewKind::image, "image"},
                                                      {ViewKind::roundedRectangle, "roundedRectangle"},
                                                      {ViewKind::geometryReader, "geometryReader"},
                                                      {ViewKind::frame, "frame"},
                                                      {ViewKind::flexibleFrame, "frame"},
                                                      {ViewKind::padding, "padding"}}));
    EXPECT_TRUE(Testing::namesExactly(fontWeightNames, {{FontWeight::ultraLight, "ultraLight"},
                                                        {FontWeight::thin, "thin"},
                                                        {FontWeight::light, "light"},
                                                        {FontWeight::regular, "regular"},
                                                        {FontWeight::medium, "medium"},
                                                        {FontWeight::semibold, "semibold"},
                                                        {FontWeight::bold, "bold"},
                                                        {FontWeight::heavy, "heavy"},
                                                        {FontWeight::black, "black"}}));
    EXPECT_TRUE(
        Testing::namesExactly(roundedCornerStyleNames, {{RoundedCornerStyle::circular, "circular"},
                                                        {RoundedCornerStyle::continuous, "continuous"}}));
    EXPECT_TRUE(Testing::namesExactly(accessibilityChildBehaviorNames,
                                      {{AccessibilityChildBehavior::ignore, "ignore"},
                                       {AccessibilityChildBehavior::combine, "combine"},
                                       {AccessibilityChildBehavior::contain, "contain"}}));
}

} // namespace

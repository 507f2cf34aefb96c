/*
 * Checks how layoutView sizes and places a View tree, using a fixed text measurer so that every
 * text's width and height can be worked out by hand. Each test builds a view, lays it out through
 * layOut in a given size, direction and appearance, and compares the resulting LaidOutNode frames,
 * texts, colours or links with numbers derived in its comments. The cases cover how stacks share
 * space and spacing, spacers, alignment, fixed and flexible frames, padding, geometry readers,
 * text scaling, truncation and line limits, right to left mirroring, labels, colour resolution and
 * link lookup.
 */
#include "Platform/ViewKit/ViewLayout.h"

#include "tests/Support/FixedTextMeasurer.h"
#include "tests/Support/LayoutAssertions.h"
#include "tests/Support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Platform;
using Testing::sameFrame;

namespace {

// Shared by every layout in this file; layOut hands its address to each request, so it must
// outlive every layout, which its namespace-scope lifetime ensures.
const Testing::FixedTextMeasurer fixedMetrics;

// Texts at 10 points: 5 per character, 12.5 per line.
View text(const char* content)
{
    // For example "abcd" is 20 wide and one line is 12.5 high.
    return Text(QString::fromUtf8(content)).font(Font::system(10));
}

// Light appearance and left to right unless a test asks otherwise; the size is what the root is
// offered, and every request measures with fixedMetrics.
LaidOutNode layOut(const View& view, QSizeF size, LayoutDirection direction = LayoutDirection::leftToRight,
                   Appearance appearance = Appearance::light)
{
    return layoutView(view, LayoutRequest{size, appearance, direction, &fixedMetrics});
}

// The frame of every child of the root's only child (the views below sit in a full-size frame).
std::vector<QRectF> childFrames(const LaidOutNode& node)
{
    // Collects the frames of the node's direct children in order, spacers included; callers pass
    // the root's first child, which is the stack inside a fullSize frame.
    std::vector<QRectF> frames;
    for (const LaidOutNode& child : node.children) {
        frames.push_back(child.frame);
    }
    return frames;
}

View fullSize(const View& view, Alignment alignment = Alignment::topLeading)
{
    // Unbounded maxima make the frame take all it is offered, so the wrapped view is laid out in
    // the whole root and placed by alignment, top leading by default.
    return view.frame({.maxWidth = infinity, .maxHeight = infinity, .alignment = alignment});
}

TEST(ViewLayout, StackOffersLeastFlexibleFirstAnEqualShareOfWhatRemains)
{
    // Flexibilities: "aaaa" 20, "aa" 10, the rectangle unbounded. "aa" is offered 100/3 and
    // takes 10, "aaaa" 90/2 and takes 20, the rectangle the 70 left; placed in their own order.
    const LaidOutNode stack =
        layOut(HStack(VerticalAlignment::top, 0, {text("aaaa"), RoundedRectangle(0), text("aa")}), {100, 40});
    ASSERT_EQ(stack.children.size(), 3u);
    // The stack fills 100 by 40 because the unbounded rectangle takes both the width left over and
    // the full height.
    EXPECT_TRUE(sameFrame(stack.frame, {0, 0, 100, 40}));
    // Frames come out in source order at x 0, 20 and 90, although the rectangle was sized last.
    EXPECT_TRUE(sameFrame(stack.children[0].frame, {0, 0, 20, 12.5}));
    EXPECT_TRUE(sameFrame(stack.children[1].frame, {20, 0, 70, 40}));
    EXPECT_TRUE(sameFrame(stack.children[2].frame, {90, 0, 10, 12.5}));
}

TEST(ViewLayout, ChildrenThatFitAtTheirIdealLengthKeepItAndSpacersTakeTheRest)
{
    // Each row gives the offered width and the expected frames relative to the stack's top left
    // corner.
    struct Case
    {
        const char* name;
        double width;
        QRectF expectedText, expectedSpacer, expectedWord;
    };
    // The text is 105 on one line and 50 wrapped, the word 50, the spacer at least 8.
    for (const Case& row : {Case{"room for all", 200, {0, 0, 105, 12.5}, {105, 0, 45, 0}, {150, 0, 50, 12.5}},
                            Case{"too narrow", 150, {0, 0, 50, 25}, {50, 0, 50, 0}, {100, 0, 50, 12.5}}}) {
        SCOPED_TRACE(row.name);
        // At 200, 105 + 8 + 50 = 163 fits, so the texts keep their ideal widths and the spacer
        // takes 200 - 155 = 45; at 150 it does not, so the long text wraps to 50 wide on two lines
        // (25 high) and the spacer gets 150 - 100 = 50.
        const LaidOutNode stack = layOut(
            HStack(VerticalAlignment::top, 0, {text("aaaaaaaaaa aaaaaaaaaa"), Spacer(), text("bbbbbbbbbb")}),
            {row.width, 40});
        // The stack is centred in the 40 high root.
        const QPointF origin = stack.frame.topLeft();
        // The expectations are relative to the stack, so they are moved by its origin before
        // comparing.
        EXPECT_TRUE(sameFrame(stack.children[0].frame, row.expectedText.translated(origin)));
        EXPECT_TRUE(sameFrame(stack.children[1].frame, row.expectedSpacer.translated(origin)));
        EXPECT_TRUE(sameFrame(stack.children[2].frame, row.expectedWord.translated(origin)));
    }
}

TEST(ViewLayout, EqualSharesTruncateTextsThatDoNotFitTogether)
{
    // Two 80-point texts in 100: each is offered 50 and truncated to the 9 characters that fit
    // with their ellipsis.
    const View line = text("aaaaaaaaaaaaaaaa").lineLimit(1);
    const LaidOutNode stack = layOut(HStack(VerticalAlignment::top, 0, {line, line}), {100, 20});
    // Nine characters are 45, and the ellipsis, measured as one more character, brings the text to
    // the 50 offered.
    EXPECT_EQ(stack.children[0].text, QStringLiteral("aaaaaaaaa…"));
    // y 3.75 is (20 - 12.5) / 2: the 12.5 high stack is centred in the 20 high root.
    EXPECT_TRUE(sameFrame(stack.children[0].frame, {0, 3.75, 50, 12.5}));
    EXPECT_TRUE(sameFrame(stack.children[1].frame, {50, 3.75, 50, 12.5}));
}

TEST(ViewLayout, DefaultSpacingIsEightAndZeroNextToASpacer)
{
    // Inside a top leading full-size frame, so the x values are measured from the root's left
    // edge.
    const LaidOutNode stack =
        layOut(fullSize(HStack({text("ab"), text("cd"), Spacer(), text("ef")})), {100, 20});
    const std::vector<QRectF> frames = childFrames(stack.children.front());
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_DOUBLE_EQ(frames[0].x(), 0);
    // "ab" is 10 wide and the default spacing is 8, so "cd" starts at 18.
    EXPECT_DOUBLE_EQ(frames[1].x(), 18);
    // The spacer starts right after "cd" at 28 with no spacing and ends where "ef" begins at 90,
    // so it is 62 wide; 6.25 is half the row's 12.5 height.
    EXPECT_TRUE(sameFrame(frames[2], {28, 6.25, 62, 0}));
    EXPECT_DOUBLE_EQ(frames[3].x(), 90);
}

TEST(ViewLayout, ExplicitSpacingAppliesNextToSpacersToo)
{
    const LaidOutNode stack = layOut(
        fullSize(VStack(HorizontalAlignment::leading, 6, {text("a"), Spacer(), text("b")})), {50, 100});
    const std::vector<QRectF> frames = childFrames(stack.children.front());
    EXPECT_TRUE(sameFrame(frames[0], {0, 0, 5, 12.5}));
    // With spacing 6 the spacer starts at 12.5 + 6 = 18.5, and "b" ends at the bottom at 100 -
    // 12.5 = 87.5, which leaves the spacer 87.5 - 6 - 18.5 = 63 high and 0 wide.
    EXPECT_TRUE(sameFrame(frames[1], {0, 18.5, 0, 63}));
    EXPECT_TRUE(sameFrame(frames[2], {0, 87.5, 5, 12.5}));
}

TEST(ViewLayout, SpacerKeepsItsMinimumLengthAndGrowsOnlyAlongItsAxis)
{
    struct Case
    {
        const char* name;
        View spacer;
        double expectedLength;
    };
    // 40 offered; the fixed frame takes 35 and leaves the spacer 5.
    for (const Case& row : {Case{"default minimum", Spacer(), 8}, Case{"own minimum", Spacer(25), 25},
                            Case{"zero minimum", Spacer(0), 5}}) {
        // The default minimum of 8 and the own minimum of 25 are kept even though only 5 is left,
        // so the children then need more than the 40 offered; with a zero minimum the spacer takes
        // exactly the 5.
        SCOPED_TRACE(row.name);
        const LaidOutNode stack = layOut(
            HStack(VerticalAlignment::top, 0, {RoundedRectangle(0).frame(35, 10), row.spacer}), {40, 30});
        EXPECT_DOUBLE_EQ(stack.children[1].frame.width(), row.expectedLength);
        // A horizontal spacer grows only in width and keeps a height of 0.
        EXPECT_DOUBLE_EQ(stack.children[1].frame.height(), 0);
    }
}

TEST(ViewLayout, StacksAlignChildrenAcrossTheirAxis)
{
    struct Case
    {
        const char* name;
        HorizontalAlignment alignment;
        double expectedX;
    };
    // "aaaaaaaa" is 40 and "aaaa" is 20, so the stack is 40 wide and the shorter text sits 0, (40
    // - 20) / 2 = 10 or 20 from its left edge.
    for (const Case& row :
         {Case{"leading", HorizontalAlignment::leading, 0}, Case{"center", HorizontalAlignment::center, 10},
          Case{"trailing", HorizontalAlignment::trailing, 20}}) {
        SCOPED_TRACE(row.name);
        const LaidOutNode stack =
            layOut(VStack(row.alignment, 0, {text("aaaaaaaa"), text("aaaa")}), {100, 100});
        // Measured from the stack's x because the stack itself is centred in the 100 wide root.
        EXPECT_DOUBLE_EQ(stack.children[0].frame.x() - stack.frame.x(), 0);
        EXPECT_DOUBLE_EQ(stack.children[1].frame.x() - stack.frame.x(), row.expectedX);
    }
    const LaidOutNode row = layOut(
        HStack(VerticalAlignment::center, 0, {text("a"), RoundedRectangle(0).frame(10, 30)}), {100, 100});
    // The 30 high rectangle sets the row's height, so the 12.5 high text is centred 8.75 below its
    // top.
    EXPECT_DOUBLE_EQ(row.children[0].frame.y() - row.frame.y(), (30 - 12.5) / 2);
}

TEST(ViewLayout, FramesFixOrBoundTheSizeAndAlignTheirContent)
{
    struct Case
    {
        const char* name;
        View view;
        QRectF expectedFrame;
        QRectF expectedChild;
    };
    const View word = text("abcd"); // 20 x 12.5
    // Each outer frame is centred in the 100 by 100 root: the fixed 40 by 30 frame starts at (30,
    // 35) and centres the word at (40, 43.75); a width-only frame takes the word's 12.5 height,
    // and trailing puts the word at 30 + 40 - 20 = 50; padding 5 grows 20 by 12.5 to 30 by 22.5.
    for (const Case& row : {
             Case{"fixed, centred", word.frame(40, 30), {30, 35, 40, 30}, {40, 43.75, 20, 12.5}},
             Case{"fixed width only",
                  word.frame(40, std::nullopt, Alignment::trailing),
                  {30, 43.75, 40, 12.5},
                  {50, 43.75, 20, 12.5}},
             Case{"all offered, leading",
                  word.frame({.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::leading}),
                  {0, 0, 100, 100},
                  {0, 43.75, 20, 12.5}},
             Case{"bounded maximum",
                  word.frame({.maxWidth = 60, .alignment = Alignment::trailing}),
                  {20, 43.75, 60, 12.5},
                  {60, 43.75, 20, 12.5}},
             Case{"minimum wider than the child",
                  word.frame({.minWidth = 30}),
                  {35, 43.75, 30, 12.5},
                  {40, 43.75, 20, 12.5}},
             Case{"padding", word.padding(5), {35, 38.75, 30, 22.5}, {40, 43.75, 20, 12.5}},
         }) {
        SCOPED_TRACE(row.name);
        const LaidOutNode frame = layOut(row.view, {100, 100});
        EXPECT_TRUE(sameFrame(frame.frame, row.expectedFrame));
        // Each of these modifiers wraps the word in exactly one child node.
        ASSERT_EQ(frame.children.size(), 1u);
        EXPECT_TRUE(sameFrame(frame.children[0].frame, row.expectedChild));
    }
}

TEST(ViewLayout, GeometryReaderGetsTheSpaceItsStackLeaves)
{
    // Filled in by the closure while layOut runs, recording the size the reader was offered.
    QSizeF given;
    const View reader = GeometryReader([&given](QSizeF size) {
        given = size;
        // The content asks for half the offered size, 140 by 29.75 here.
        return RoundedRectangle(2).frame(size.width() / 2, size.height() / 2);
    });
    const LaidOutNode stack =
        layOut(VStack(HorizontalAlignment::leading, 8, {text("header"), reader}).padding(10), {300, 100});
    // Padding 10 leaves 280 by 80; the header's 12.5 and the spacing of 8 then leave the reader
    // 59.5 in height.
    EXPECT_DOUBLE_EQ(given.width(), 280);
    EXPECT_DOUBLE_EQ(given.height(), 80 - 8 - 12.5);
    // children[0] is the stack inside the padding, and its second child is the reader, which takes
    // the whole space it is offered.
    const LaidOutNode& placed = stack.children[0].children[1];
    EXPECT_TRUE(sameFrame(placed.frame, {10, 10 + 12.5 + 8, 280, 59.5}));
    // The content sits at the reader's top leading corner.
    EXPECT_TRUE(sameFrame(placed.children[0].frame, {10, 30.5, 140, 29.75}));
}

TEST(ViewLayout, TextShrinksToItsMinimumScaleBeforeItTruncates)
{
    struct Case
    {
        const char* name;
        double width;
        double expectedScale;
        const char* expectedText;
    };
    // "1234567 due" at 32 points is 176 wide.
    for (const Case& row :
         {Case{"fits", 200, 1, "1234567 due"}, Case{"shrinks", 138, 138.0 / 176, "1234567 due"},
          Case{"at the minimum", 96.8, 0.55, "1234567 due"}, Case{"truncated", 80, 0.55, "1234567…"}}) {
        // 176 × 0.55 = 96.8, so the third row fits exactly at the minimum scale; at 80 the scale
        // stays at 0.55 and the text is cut with an ellipsis instead.
        SCOPED_TRACE(row.name);
        const View due = Text(QStringLiteral("1234567 due"))
                             .font(Font::system(32, FontWeight::semibold).monospacedDigit())
                             .lineLimit(1)
                             .minimumScaleFactor(0.55);
        // A fixed frame of the row's width offers the text exactly that width; children.front() is
        // the text inside the frame.
        const LaidOutNode node = layOut(due.frame(row.width, 170), {row.width, 170}).children.front();
        EXPECT_NEAR(node.scaleFactor, row.expectedScale, 1e-6);
        EXPECT_EQ(node.text, QString::fromUtf8(row.expectedText));
        ASSERT_EQ(node.lines.size(), 1u);
        EXPECT_LE(node.frame.width(), row.width + 1e-6);
        // The fixed measurer gives 32 point text a 40 point line, and the line shrinks with the
        // scale.
        EXPECT_NEAR(node.frame.height(), 40 * row.expectedScale, 1e-6);
    }
}

TEST(ViewLayout, LineLimitCapsWrappingAndTruncatesTheLastLine)
{
    struct Case
    {
        const char* name;
        const char* text;
        std::optional<int> limit;
        const char* expectedText;
    };
    // 70 wide holds 14 characters a line; truncation cuts between characters, and so does a word
    // wider than a line, each piece shown once.
    const char* caughtUp = "All caught up with every card today";
    for (const Case& row : {Case{"one line never wraps", caughtUp, 1, "All caught up…"},
                            Case{"two lines", caughtUp, 2, "All caught up\nwith every ca…"},
                            Case{"no limit", caughtUp, std::nullopt, "All caught up\nwith every\ncard today"},
                            Case{"word wider than a line", "12345678901234567890-day streak", std::nullopt,
                                 "12345678901234\n567890-day\nstreak"}}) {
        // Fourteen characters fill a line, so a cut line keeps 13 and adds the ellipsis; the long
        // word breaks after its 14th character and the rest wraps at the space.
        SCOPED_TRACE(row.name);
        // std::nullopt sets no limit, so the text wraps to as many lines as it needs.
        const View view = text(row.text).lineLimit(row.limit);
        const LaidOutNode node = layOut(view.frame(70, 100), {70, 100}).children.front();
        EXPECT_EQ(node.text, QString::fromUtf8(row.expectedText));
        // Every line is 12.5 high, so the height follows the number of lines produced.
        EXPECT_DOUBLE_EQ(node.frame.height(), 12.5 * static_cast<double>(node.lines.size()));
        EXPECT_LE(node.frame.width(), 70);
    }
}

TEST(ViewLayout, RightToLeftMirrorsLeadingAndTrailing)
{
    // "ab" is 10 wide and "cdef" is 20; the spacer between them pushes them to opposite edges.
    const View row = fullSize(HStack(VerticalAlignment::top, 0, {text("ab"), Spacer(), text("cdef")}));
    const LaidOutNode leftToRight = layOut(row, {100, 20});
    const LaidOutNode rightToLeft = layOut(row, {100, 20}, LayoutDirection::rightToLeft);
    const std::vector<QRectF> ltr = childFrames(leftToRight.children.front());
    const std::vector<QRectF> rtl = childFrames(rightToLeft.children.front());
    EXPECT_TRUE(sameFrame(ltr[0], {0, 0, 10, 12.5}));
    // Right to left moves the first child to the right edge, at 100 - 10 = 90.
    EXPECT_TRUE(sameFrame(rtl[0], {90, 0, 10, 12.5}));
    EXPECT_TRUE(sameFrame(ltr[2], {80, 0, 20, 12.5}));
    // Index 2 is "cdef", because the spacer is index 1.
    EXPECT_TRUE(sameFrame(rtl[2], {0, 0, 20, 12.5}));
    // Lines start at their frame's trailing... that is, the text still reads left to right.
    EXPECT_DOUBLE_EQ(rightToLeft.children.front().children[0].lines[0].baselineOrigin.x(), 90);
}

TEST(ViewLayout, LabelPutsTheIconBeforeTheTitleAndSharesFontAndColour)
{
    const Color muted(0x98A0A8, 0x69737D);
    const View label = Label(QStringLiteral("Updated"), QStringLiteral("clock"))
                           .font(Font::system(10, FontWeight::medium))
                           .foregroundStyle(muted)
                           .lineLimit(1);
    // Laid out in the dark appearance, so the colour resolves to its second value.
    const LaidOutNode node = layOut(label, {200, 50}, LayoutDirection::leftToRight, Appearance::dark);
    ASSERT_EQ(node.children.size(), 2u);
    const LaidOutNode& icon = node.children[0];
    const LaidOutNode& title = node.children[1];
    EXPECT_EQ(node.text, QStringLiteral("Updated"));
    EXPECT_EQ(icon.symbol, QStringLiteral("clock"));
    EXPECT_DOUBLE_EQ(icon.frame.width(), 12);
    EXPECT_DOUBLE_EQ(title.frame.x() - icon.frame.right(), 8);
    // The icon is 12 wide, the spacing 8, and "Updated" is 7 × 5 = 35, which makes the label 55
    // wide.
    EXPECT_DOUBLE_EQ(node.frame.width(), 12 + 8 + 35);
    // The label's foreground style and font reach both the icon and the title.
    EXPECT_EQ(icon.color->rgb, 0x69737Du);
    EXPECT_EQ(title.color->rgb, 0x69737Du);
    EXPECT_EQ(title.font->weight, FontWeight::medium);
}

TEST(ViewLayout, ColoursResolveInTheAppearanceWithTheirAlpha)
{
    const Color accent(0x0967D8, 0x66A6FF);
    // opacity keeps the colour's rgb and records 0.5 as a separate alpha.
    const View cell = RoundedRectangle(3).fill(accent.opacity(0.5));
    const View view = VStack({cell.frame(10, 10), text("a").foregroundStyle(accent)});
    for (const auto& [appearance, expected] :
         {std::pair{Appearance::light, 0x0967D8u}, std::pair{Appearance::dark, 0x66A6FFu}}) {
        const LaidOutNode stack = layOut(view, {50, 50}, LayoutDirection::leftToRight, appearance);
        // The fill sits inside the 10 by 10 frame, one level below the stack's first child.
        const LaidOutNode& shape = stack.children[0].children[0];
        EXPECT_EQ(shape.color->rgb, expected);
        EXPECT_DOUBLE_EQ(shape.color->opacity, 0.5);
        EXPECT_EQ(stack.children[1].color->rgb, expected);
        // The text takes the colour without the shape's opacity, so its alpha stays 1.
        EXPECT_DOUBLE_EQ(stack.children[1].color->opacity, 1);
    }
}

TEST(ViewLayout, ContentSmallerThanTheWidgetIsCentredAndChildFramesNest)
{
    const View view = VStack(
        HorizontalAlignment::leading, 6,
        {
            HStack(VerticalAlignment::center, 5,
                   {Image(QStringLiteral("flame.fill")).font(Font::system(15)),
                    text("6-day streak").lineLimit(1).minimumScaleFactor(0.75)}),
            Spacer(),
            Label(QStringLiteral("All caught up"), QStringLiteral("checkmark.circle.fill")).lineLimit(2),
        });
    const LaidOutNode small = layOut(text("abcd"), {170, 170});
    // "abcd" is 20 by 12.5, centred in 170 by 170: (170 - 20) / 2 = 75 and (170 - 12.5) / 2 =
    // 78.75.
    EXPECT_TRUE(sameFrame(small.frame, {75, 78.75, 20, 12.5}));
    for (const auto direction : {LayoutDirection::leftToRight, LayoutDirection::rightToLeft}) {
        // Nesting is checked for the fuller view in both layout directions.
        EXPECT_TRUE(Testing::framesNested(layOut(fullSize(view), {138, 138}, direction)));
    }
}

TEST(ViewLayout, LinkAtFindsTheInnermostLink)
{
    const QUrl outer(QStringLiteral("orvantelapp://today"));
    const QUrl inner(QStringLiteral("orvantelapp://inner"));
    // "ab" takes 0 to 10 across the top left, and the outer link is set on the full-size frame.
    const View view = fullSize(HStack({text("ab").widgetURL(inner), Spacer()})).widgetURL(outer);
    const LaidOutNode node = layOut(view, {100, 100});
    // (2, 2) lies inside "ab", so its own link wins over the outer one.
    EXPECT_EQ(linkAt(node, {2, 2}), inner);
    EXPECT_EQ(linkAt(node, {80, 80}), outer);
    // (120, 80) is outside the 100 by 100 root, so no link is found and the URL is empty.
    EXPECT_TRUE(linkAt(node, {120, 80}).isEmpty());
}

} // namespace

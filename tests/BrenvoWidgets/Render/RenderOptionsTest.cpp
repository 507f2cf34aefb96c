/*
 * Tests parseRenderOptions, which turns the render command's arguments into a std::variant holding
 * either a RenderOptions value or an error sentence. The tests check that every option is read,
 * and what the defaults are when none is given. They also check that malformed input yields a
 * non-empty error, that the name and extension tables hold exactly the expected choices, and that
 * a wrong choice's error lists the right ones.
 */
#include "BrenvoWidgets/Render/RenderOptions.h"

#include "tests/Support/EnumNamesAssertions.h"

#include <gtest/gtest.h>

namespace BrenvoWidgets {
namespace {

// Splits on single spaces and skips empty parts, so rows read like a command line. There is no
// quoting, so no value can hold a space.
QStringList words(const char* text)
{
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

TEST(RenderOptions, ReadsEveryOption)
{
    const auto parsed =
        parseRenderOptions(words("--kind BrenvoGarden --request snapshot --preview --appearance dark "
                                 "--scale 2 --format svg -o /tmp/garden.svg"));
    // gtest builds the message only on failure, when the variant holds the error, so std::get does
    // not throw here.
    ASSERT_TRUE(std::holds_alternative<RenderOptions>(parsed)) << std::get<QString>(parsed).toStdString();
    const RenderOptions& options = std::get<RenderOptions>(parsed);
    EXPECT_EQ(options.kind, QStringLiteral("BrenvoGarden"));
    EXPECT_EQ(options.request, RenderOptions::Request::snapshot);
    EXPECT_TRUE(options.preview);
    EXPECT_EQ(options.appearance, Platform::Appearance::dark);
    EXPECT_EQ(options.scale, 2);
    EXPECT_EQ(options.format, RenderOptions::Format::svg);
    EXPECT_EQ(options.output, QStringLiteral("/tmp/garden.svg"));

    // With no arguments: no kind, a timeline request, light appearance, scale 1, PNG format and no
    // output path.
    const auto defaults = parseRenderOptions({});
    ASSERT_TRUE(std::holds_alternative<RenderOptions>(defaults));
    const RenderOptions& plain = std::get<RenderOptions>(defaults);
    EXPECT_FALSE(plain.kind);
    EXPECT_EQ(plain.request, RenderOptions::Request::timeline);
    EXPECT_EQ(plain.appearance, Platform::Appearance::light);
    EXPECT_EQ(plain.scale, 1);
    EXPECT_EQ(plain.fileExtension(), QStringLiteral("png"));
    EXPECT_FALSE(plain.output);
}

TEST(RenderOptions, RefusesWhatItCannotDo)
{
    // Each row is refused: unknown choices, scales that are not above 0 and at most 8 or are not
    // finite numbers, an option without its value, an unknown option, a stray word, and an option
    // given twice.
    const char* const rows[] = {
        "--request later",
        "--appearance sepia",
        "--format gif",
        "--scale 0",
        "--scale -1",
        "--scale 9",
        "--scale nan",
        "--scale inf",
        "--scale x",
        "--kind",
        "--colour red",
        "stray",
        "-o",
        "--scale 1 --scale 2",
    };
    for (const char* row : rows) {
        const auto parsed = parseRenderOptions(words(row));
        ASSERT_TRUE(std::holds_alternative<QString>(parsed)) << row;
        // A refusal must always carry a reason to show the user.
        EXPECT_FALSE(std::get<QString>(parsed).isEmpty()) << row;
    }
}

// The values --help, the completions and scripts use, and the extensions of the files written.
TEST(RenderOptions, NamesEveryChoiceAndExtension)
{
    using Request = RenderOptions::Request;
    using Format = RenderOptions::Format;
    // Each table must hold exactly these pairs, neither more nor fewer.
    EXPECT_TRUE(Testing::namesExactly(renderRequestNames, {{Request::placeholder, "placeholder"},
                                                           {Request::snapshot, "snapshot"},
                                                           {Request::timeline, "timeline"}}));
    EXPECT_TRUE(Testing::namesExactly(renderFormatNames,
                                      {{Format::png, "png"}, {Format::svg, "svg"}, {Format::tree, "tree"}}));
    // The tree format writes files with the .json extension, not one named after the format.
    EXPECT_TRUE(Testing::namesExactly(renderFormatExtensions,
                                      {{Format::png, "png"}, {Format::svg, "svg"}, {Format::tree, "json"}}));
    EXPECT_TRUE(Testing::namesExactly(Platform::appearanceNames, {{Platform::Appearance::light, "light"},
                                                                  {Platform::Appearance::dark, "dark"}}));
}

// Choices match case-sensitively: "PNG" is refused although png is valid, and the message quotes
// the value as given.
TEST(RenderOptions, AWrongChoiceListsTheRightOnes)
{
    const std::pair<const char*, const char*> rows[] = {
        {"--request later", "Invalid value \"later\" for --request: use placeholder, snapshot or timeline."},
        {"--appearance sepia", "Invalid value \"sepia\" for --appearance: use light or dark."},
        {"--format PNG", "Invalid value \"PNG\" for --format: use png, svg or tree."},
    };
    for (const auto& [arguments, sentence] : rows) {
        const auto parsed = parseRenderOptions(words(arguments));
        ASSERT_TRUE(std::holds_alternative<QString>(parsed)) << arguments;
        EXPECT_EQ(std::get<QString>(parsed), QString::fromUtf8(sentence));
    }
}

} // namespace
} // namespace BrenvoWidgets

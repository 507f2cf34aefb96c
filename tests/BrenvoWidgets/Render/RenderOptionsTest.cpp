#include "BrenvoWidgets/Render/RenderOptions.h"

#include <gtest/gtest.h>

namespace BrenvoWidgets {
namespace {

QStringList words(const char* text)
{
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

TEST(RenderOptions, ReadsEveryOption)
{
    const auto parsed =
        parseRenderOptions(words("--kind BrenvoGarden --request snapshot --preview --appearance dark "
                                 "--scale 2 --format svg -o /tmp/garden.svg"));
    ASSERT_TRUE(std::holds_alternative<RenderOptions>(parsed)) << std::get<QString>(parsed).toStdString();
    const RenderOptions& options = std::get<RenderOptions>(parsed);
    EXPECT_EQ(options.kind, QStringLiteral("BrenvoGarden"));
    EXPECT_EQ(options.request, RenderOptions::Request::snapshot);
    EXPECT_TRUE(options.preview);
    EXPECT_EQ(options.appearance, Platform::Appearance::dark);
    EXPECT_EQ(options.scale, 2);
    EXPECT_EQ(options.format, RenderOptions::Format::svg);
    EXPECT_EQ(options.output, QStringLiteral("/tmp/garden.svg"));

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
        EXPECT_FALSE(std::get<QString>(parsed).isEmpty()) << row;
    }
}

} // namespace
} // namespace BrenvoWidgets

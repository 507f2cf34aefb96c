#include "Platform/Base/EnumNames.h"

#include "tests/Support/EnumNamesAssertions.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

using namespace Qt::StringLiterals;

enum class Fill { solid, dashed, dotted, hairline };

// A spelling unlike the enumerator's, and two values written alike.
constexpr auto fillNames = enumNames<Fill>(
    {{Fill::solid, "solid"}, {Fill::dashed, "dash-dot"}, {Fill::dotted, "thin"}, {Fill::hairline, "thin"}});

TEST(EnumNames, WritesAndReadsEveryRow)
{
    EXPECT_TRUE(Testing::namesExactly(fillNames, {{Fill::solid, "solid"},
                                                  {Fill::dashed, "dash-dot"},
                                                  {Fill::dotted, "thin"},
                                                  {Fill::hairline, "thin"}}));
    EXPECT_EQ(fillNames.names(), QStringList({u"solid"_s, u"dash-dot"_s, u"thin"_s}));
}

TEST(EnumNames, ReadsOnlyTheExactName)
{
    for (const char* other : {"", "Solid", "SOLID", " solid", "solid ", "dashed", "dash", "dash-dot-"}) {
        EXPECT_EQ(fillNames.value(std::string_view(other)), std::nullopt) << other;
        EXPECT_EQ(fillNames.value(QString::fromLatin1(other)), std::nullopt) << other;
    }
    // A name is not a prefix match on either side, also with a terminating zero inside.
    EXPECT_EQ(fillNames.value(std::string_view("solid\0x", 7)), std::nullopt);
}

// The tables' row count and the tests' are checked against this count.
struct Holder
{
    enum class Nested { only };
};
enum class Empty {};
enum class Wide : unsigned char { a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q };
static_assert(enumeratorCount<Fill>() == 4);
static_assert(enumeratorCount<Holder::Nested>() == 1);
static_assert(enumeratorCount<Empty>() == 0);
static_assert(enumeratorCount<Wide>() == 17);

TEST(EnumNames, GivesNoNameToANumberThatIsNoValue)
{
    EXPECT_EQ(fillNames.name(static_cast<Fill>(4)), QString());
    EXPECT_EQ(fillNames.name(static_cast<Fill>(-1)), QString());
}

} // namespace
} // namespace Platform

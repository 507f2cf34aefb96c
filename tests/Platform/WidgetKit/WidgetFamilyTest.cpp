#include "Platform/WidgetKit/WidgetFamily.h"

#include "tests/Support/EnumNamesAssertions.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

// The names `brenvo-widgets list --json` gives a widget's families.
TEST(WidgetFamily, NamesAreTheListedFamilies)
{
    EXPECT_TRUE(Testing::namesExactly(widgetFamilyNames, {{WidgetFamily::systemSmall, "systemSmall"},
                                                          {WidgetFamily::systemMedium, "systemMedium"}}));
}

} // namespace
} // namespace Platform

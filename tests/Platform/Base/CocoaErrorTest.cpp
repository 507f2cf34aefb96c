/*
 * Checks that a CocoaError keeps the code it is built from, gives that code's text through what(),
 * and compares by code, so an enumerator and its number build equal errors.
 */
#include "Platform/Base/CocoaError.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

TEST(CocoaErrorTest, CarriesCodeAndDescription)
{
    const CocoaError error(CocoaError::userCancelled);
    EXPECT_EQ(error.code(), 3072);
    EXPECT_STREQ(error.what(), "The operation was cancelled.");
    EXPECT_EQ(CocoaError(CocoaError::fileReadTooLarge), CocoaError(263));
    EXPECT_FALSE(CocoaError(CocoaError::fileReadNoPermission) == CocoaError(CocoaError::fileReadCorruptFile));
}

} // namespace
} // namespace Platform

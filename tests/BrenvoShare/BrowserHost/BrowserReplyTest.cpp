/*
 * Pins each browser reply status to the exact string the extension matches on.
 */
#include "BrenvoShare/BrowserHost/BrowserReply.h"

#include "tests/Support/EnumNamesAssertions.h"

#include <gtest/gtest.h>

namespace BrenvoShare {
namespace {

// The statuses the browser extension's background script matches replies on.
TEST(BrowserReply, StatusNamesAreTheExtensionsStatuses)
{
    // Renaming or adding a status without changing this list fails here, before the extension
    // misses a reply.
    EXPECT_TRUE(Testing::namesExactly(browserReplyStatusNames, {{BrowserReplyStatus::shown, "shown"},
                                                                {BrowserReplyStatus::added, "added"},
                                                                {BrowserReplyStatus::cancelled, "cancelled"},
                                                                {BrowserReplyStatus::failed, "failed"}}));
}

} // namespace
} // namespace BrenvoShare

/*
 * Checks that appends from threads of one process are serialised just as those of separate
 * processes are. It also checks that the first, concurrent look-up of the process's entitlement
 * settles on one answer, which the storage mode then follows.
 */
#include "BrenvoShare/Inbox/InboxStorageMode.h"
#include "BrenvoShare/Inbox/PendingList.h"
#include "tests/BrenvoShare/Inbox/InboxTestSupport.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace BrenvoShare {
namespace {

class PendingListConcurrency : public ::testing::TestWithParam<InboxStorageMode>
{};

// Threads of one process exclude each other just as processes do: every thread's items are all
// there, in its order.
TEST_P(PendingListConcurrency, ThreadsAppendingAtOnceLoseNothing)
{
    // Cleared inside the test, so the loaded list holds only what these threads append.
    removeInboxFolders();
    constexpr int threadCount = 4;
    constexpr int itemsEach = 25;
    std::vector<std::thread> threads;
    for (int index = 0; index < threadCount; ++index) {
        // 4 threads × 25 items give 100 expected items. Each thread's items, filtered by "tN-",
        // must then appear in the order it appended them.
        threads.emplace_back([index, mode = GetParam()] {
            for (int item = 0; item < itemsEach; ++item) {
                appendPendingItem(mode, QStringLiteral("t%1-%2").arg(index).arg(item));
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    const QStringList items = loadPendingItems(GetParam());
    EXPECT_EQ(items.size(), threadCount * itemsEach);
    for (int index = 0; index < threadCount; ++index) {
        QStringList expected;
        for (int item = 0; item < itemsEach; ++item) {
            expected.append(QStringLiteral("t%1-%2").arg(index).arg(item));
        }
        EXPECT_EQ(items.filter(QStringLiteral("t%1-").arg(index)), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, PendingListConcurrency,
                         ::testing::Values(InboxStorageMode::appGroup, InboxStorageMode::fallback),
                         ModeTestName());

TEST(StorageModeConcurrency, FirstUseFromManyThreadsGivesOneAnswer)
{
    std::vector<std::thread> threads;
    // char, not bool: std::vector<bool> packs its elements into shared bits, so threads writing
    // different elements would race.
    std::vector<char> answers(8);
    for (size_t index = 0; index < answers.size(); ++index) {
        threads.emplace_back([&answers, index] { answers[index] = hasAppGroupEntitlement(); });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (const char answer : answers) {
        EXPECT_EQ(answer, answers.front());
    }
    // The mode must agree with the answer every thread saw.
    EXPECT_EQ(processStorageMode(),
              answers.front() ? InboxStorageMode::appGroup : InboxStorageMode::fallback);
}

} // namespace
} // namespace BrenvoShare

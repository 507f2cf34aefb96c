/*
 * Checks that DefaultsValueWatcher emits changed once for each burst of writes to its key made
 * through another UserDefaults connection, and not for reads, other keys or a rewrite of the value
 * already stored.
 */
#include "Platform/Foundation/DefaultsValueWatcher.h"

#include "tests/Support/WaitFor.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

TEST(DefaultsValueWatcher, ReportsEachBurstOfChangesFromAnotherConnectionOnce)
{
    const QString suite = QStringLiteral("watcher.test");
    const QString key = QStringLiteral("widget.snapshot");
    DefaultsValueWatcher watcher(suite, key, 30);
    ASSERT_TRUE(watcher.isWatching());
    int changes = 0;
    QObject::connect(&watcher, &DefaultsValueWatcher::changed, [&] { ++changes; });
    // settle waits the full 200 ms on a condition that never holds, giving late signals time to
    // arrive.
    const auto settle = [] { Testing::waitFor([] { return false; }, 200); };

    std::optional<UserDefaults> writer = UserDefaults::open(suite);
    ASSERT_TRUE(writer);
    // Three quick writes form one burst and must give exactly one signal.
    for (int i = 0; i < 3; ++i) {
        writer->set(key, QByteArray::number(i));
    }
    ASSERT_TRUE(Testing::waitFor([&] { return changes > 0; }));
    settle();
    EXPECT_EQ(changes, 1);

    // Reading, other keys and writing the same value again change nothing.
    EXPECT_TRUE(UserDefaults::open(suite)->data(key));
    writer->set(QStringLiteral("share.pending"), QStringLiteral("other"));
    // 2 is the value already stored, so the key's content does not change.
    writer->set(key, QByteArray::number(2));
    settle();
    EXPECT_EQ(changes, 1);

    // Removing the key is a change and gives the second signal.
    writer->remove(key);
    EXPECT_TRUE(Testing::waitFor([&] { return changes == 2; }));
}

} // namespace
} // namespace Platform

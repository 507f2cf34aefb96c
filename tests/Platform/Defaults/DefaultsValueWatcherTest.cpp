/*
 * Tests DefaultsValueWatcher with a settle timer that the test drives. The watcher restarts the
 * timer when the suite's files are touched, and the tests expect one report per settle whose
 * stored value differs from the last one seen. ManualWatch hands the timer to the watcher while
 * keeping a raw pointer to it and counts changed signals. settleAfterTouch waits for a restart and
 * then emits settled itself, so nothing depends on elapsed time.
 */
#include "Platform/Defaults/DefaultsValueWatcher.h"

#include "Platform/Files/StandardPaths.h"
#include "tests/Support/WaitFor.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace Platform {
namespace {

const QString key = QStringLiteral("widget.snapshot");

// Settles only when the test says so, so what is reported does not hang on timing.
class ManualSettleTimer final : public SettleTimer
{
public:
    // Counts restarts instead of timing, so settleAfterTouch can see that the watcher noticed a
    // touch.
    void restart() override { ++restarts; }

    int restarts = 0;
};

// A watcher of `key` with a manual settle timer, counting its reports.
struct ManualWatch
{
    explicit ManualWatch(const QString& suite) : watcher(suite, key, makeTimer())
    {
        QObject::connect(&watcher, &DefaultsValueWatcher::changed, [this] { ++changes; });
    }

    std::unique_ptr<SettleTimer> makeTimer()
    {
        auto made = std::make_unique<ManualSettleTimer>();
        timer = made.get();
        return made;
    }

    // Waits until the watched files are touched after the call, then ends the wait at once.
    bool settleAfterTouch()
    {
        // The count before waiting, so only a touch after this call ends the wait.
        const int seen = timer->restarts;
        const bool touched = Testing::waitFor([&] { return timer->restarts > seen; });
        // Ends the settle period at once instead of letting time run out.
        Q_EMIT timer->settled();
        return touched;
    }

    // Declared before watcher: it is first set to nullptr, and then assigned by makeTimer while
    // watcher is being built; declared after watcher, its initializer would reset it to nullptr.
    ManualSettleTimer* timer = nullptr;
    DefaultsValueWatcher watcher;
    int changes = 0;
};

TEST(DefaultsValueWatcher, ReportsEachSettledChangeOfTheValueOnce)
{
    const QString suite = QStringLiteral("watcher.test");
    std::optional<UserDefaults> writer = UserDefaults::open(suite);
    ASSERT_TRUE(writer);
    ManualWatch watch(suite);
    ASSERT_TRUE(watch.watcher.isWatching());

    // Three writes before one settle give a single report, for the value 2 the loop leaves.
    for (int i = 0; i < 3; ++i) {
        writer->set(key, QByteArray::number(i));
    }
    ASSERT_TRUE(watch.settleAfterTouch());
    EXPECT_EQ(watch.changes, 1);
    Q_EMIT watch.timer->settled();
    EXPECT_EQ(watch.changes, 1) << "settling again without a change reports nothing";

    // Reading, other keys and writing the same value again change nothing.
    EXPECT_TRUE(UserDefaults::open(suite)->data(key));
    writer->set(QStringLiteral("share.pending"), QStringLiteral("other"));
    // The loop already left 2, so writing 2 again is no change.
    writer->set(key, QByteArray::number(2));
    ASSERT_TRUE(watch.settleAfterTouch());
    EXPECT_EQ(watch.changes, 1);

    // Removing the key goes from 2 to absent, which is the second change.
    writer->remove(key);
    ASSERT_TRUE(watch.settleAfterTouch());
    EXPECT_EQ(watch.changes, 2);
}

TEST(DefaultsValueWatcher, WaitsForASuiteThatDoesNotExistYetWithoutCreatingIt)
{
    const QString suite = QStringLiteral("watcher.later");
    ManualWatch watch(suite);
    ASSERT_TRUE(watch.watcher.isWatching());
    // Waiting for the suite must not make its container folder.
    EXPECT_FALSE(QFileInfo::exists(*StandardPaths::groupContainerPath(suite)));

    std::optional<UserDefaults> writer = UserDefaults::open(suite);
    ASSERT_TRUE(writer);
    writer->set(key, QByteArrayLiteral("first"));
    ASSERT_TRUE(watch.settleAfterTouch());
    EXPECT_EQ(watch.changes, 1);

    // Once open, the suite's own files are watched.
    writer->set(key, QByteArrayLiteral("second"));
    ASSERT_TRUE(watch.settleAfterTouch());
    EXPECT_EQ(watch.changes, 2);

    // A suite name that leaves the containers folder gives a watcher that watches nothing.
    EXPECT_FALSE(DefaultsValueWatcher(QStringLiteral(".."), key).isWatching());
}

TEST(DefaultsValueWatcher, FollowsTheSuiteWhenItsFolderIsRemovedAndMadeAgain)
{
    const QString suite = QStringLiteral("watcher.recreated");
    std::optional<UserDefaults> writer = UserDefaults::open(suite);
    ASSERT_TRUE(writer);
    writer->set(key, QByteArrayLiteral("before"));
    ManualWatch watch(suite);
    writer.reset();

    // Removing the folder touches the watched files, and the value leaves with it, which counts as
    // a change.
    ASSERT_TRUE(QDir(*StandardPaths::groupContainerPath(suite)).removeRecursively());
    ASSERT_TRUE(watch.settleAfterTouch());
    EXPECT_EQ(watch.changes, 1) << "the value went with its folder";

    writer = UserDefaults::open(suite);
    ASSERT_TRUE(writer);
    writer->set(key, QByteArrayLiteral("after"));
    ASSERT_TRUE(watch.settleAfterTouch());
    EXPECT_EQ(watch.changes, 2);
    writer->set(key, QByteArrayLiteral("later"));
    ASSERT_TRUE(watch.settleAfterTouch());
    EXPECT_EQ(watch.changes, 3) << "the new suite's own files are watched";
}

} // namespace
} // namespace Platform

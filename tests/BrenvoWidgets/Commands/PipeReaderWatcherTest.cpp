#include "BrenvoWidgets/Commands/PipeReaderWatcher.h"

#include "tests/Support/WaitFor.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace BrenvoWidgets {
namespace {

TEST(PipeReaderWatcher, TellsWhenTheReaderClosesThePipeAndNotBefore)
{
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    PipeReaderWatcher watcher(ends[1]);
    int closings = 0;
    QObject::connect(&watcher, &PipeReaderWatcher::readerClosed, [&] { ++closings; });

    ASSERT_EQ(::write(ends[1], "line\n", 5), 5);
    EXPECT_FALSE(Testing::waitFor([&] { return closings > 0; }, 200));
    ::close(ends[0]);
    EXPECT_TRUE(Testing::waitFor([&] { return closings > 0; }, 2000));
    EXPECT_FALSE(Testing::waitFor([&] { return closings > 1; }, 200));
    ::close(ends[1]);
}

TEST(PipeReaderWatcher, WatchesNothingButAPipe)
{
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    // The reading end of a pipe is readable once the writer has gone, yet it is no pipe we write to.
    PipeReaderWatcher watcher(ends[0]);
    bool closed = false;
    QObject::connect(&watcher, &PipeReaderWatcher::readerClosed, [&] { closed = true; });
    ::close(ends[1]);
    EXPECT_FALSE(Testing::waitFor([&] { return closed; }, 200));
    ::close(ends[0]);
}

} // namespace
} // namespace BrenvoWidgets

/*
 * Tests TextOutput, which buffers text for a file descriptor and writes it as UTF-8, against a
 * pipe whose empty read shows that nothing has arrived yet. Bytes reach the descriptor on flush or
 * destruction, a failed write leaves ok() false from then on, and with no descriptor the text is
 * kept in memory.
 */
#include "Platform/Files/TextOutput.h"

#include "Platform/Files/FileDescriptor.h"

#include <array>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Platform;
using namespace Qt::StringLiterals;

namespace {

// The two ends of a pipe whose read end does not block.
struct Pipe
{
    FileDescriptor read;
    FileDescriptor write;

    Pipe()
    {
        std::array<int, 2> ends{};
        // O_NONBLOCK makes available() return at once with an empty array when nothing was
        // written, rather than blocking the test.
        EXPECT_EQ(::pipe2(ends.data(), O_NONBLOCK | O_CLOEXEC), 0);
        read = FileDescriptor(ends[0]);
        write = FileDescriptor(ends[1]);
    }

    QByteArray available() const
    {
        std::array<char, 4096> buffer{};
        const ssize_t count = ::read(read.get(), buffer.data(), buffer.size());
        // A read of -1 (EAGAIN on an empty pipe) or 0 both give an empty array.
        return count > 0 ? QByteArray(buffer.data(), count) : QByteArray();
    }
};

TEST(TextOutput, WritesUtf8OnlyWhenFlushedOrDestroyed)
{
    const Pipe pipe;
    {
        TextOutput out(pipe.write.get());
        // A QString is encoded as UTF-8, a lone char and a QLatin1StringView are taken as Latin-1,
        // and a QByteArray goes through as it is.
        out << u"Größe ٢٣"_s << ' ' << char(0xE9) << QLatin1StringView(" \xFC") << " bytes "
            << QByteArray("\xE2\x9C\x93") << '\n';
        EXPECT_EQ(pipe.available(), QByteArray());
        out.flush();
        EXPECT_EQ(pipe.available(), "Gr\xC3\xB6\xC3\x9F"
                                    "e \xD9\xA2\xD9\xA3 \xC3\xA9 \xC3\xBC bytes \xE2\x9C\x93\n");
        // Written but not flushed, so the destructor at the end of the block must send it.
        out << "last";
        EXPECT_TRUE(out.ok());
    }
    EXPECT_EQ(pipe.available(), "last");
}

TEST(TextOutput, AFailedWriteIsReportedForGood)
{
    const Pipe pipe;
    // The read end of a pipe takes no writes (EBADF).
    TextOutput out(pipe.read.get());
    out << "lost";
    EXPECT_TRUE(out.ok());
    // The write fails only here, when the buffer is flushed; until then ok() stays true.
    out.flush();
    EXPECT_FALSE(out.ok());
    // Once a write has failed, later writes and flushes keep ok() false.
    out << "more";
    out.flush();
    EXPECT_FALSE(out.ok());
}

TEST(TextOutput, InMemoryKeepsEverythingWritten)
{
    // With no descriptor, text() returns everything written, before and after a flush.
    TextOutput out;
    out << u"één "_s << "two" << '\n';
    out.flush();
    out << QByteArray(20'000, 'x');
    EXPECT_EQ(out.text(), u"één two\n"_s + QString(20'000, u'x'));
}

} // namespace

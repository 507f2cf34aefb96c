/*
 * Checks DistributedNotificationCenter in four ways. Notification names are split into D-Bus
 * signal addresses at the last dot, and invalid names are refused. Signals are delivered on a
 * private bus started for the test, including from processes that exit right after posting. The
 * session bus address is chosen from the environment and the runtime directory, and autolaunch is
 * refused. Posting without a reachable bus must not throw.
 */
#include "Platform/Notifications/DistributedNotificationCenter.h"

#include "tests/Support/PrivateBus.h"
#include "tests/Support/ProgramRun.h"
#include "tests/Support/RowName.h"
#include "tests/Support/ScopedEnvironment.h"
#include "tests/Support/TestEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Platform;
using namespace Qt::StringLiterals;

namespace {

const QString inboxChanged = u"com.orvantel.app.share.inboxChanged"_s;

// An expected nullopt means the name is refused.
struct NameRow
{
    const char* name;
    QString notification;
    std::optional<DBusSignalAddress> expected;
};

class SignalAddressOfName : public testing::TestWithParam<NameRow>
{};

TEST_P(SignalAddressOfName, SplitsAtTheLastDot)
{
    EXPECT_EQ(dbusSignalAddress(GetParam().notification), GetParam().expected);
}

// The path is the interface with dots turned into slashes and a leading slash. The interface needs
// at least two elements, and each element must be non-empty, start with a letter or underscore,
// and hold only ASCII letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, SignalAddressOfName,
    testing::Values(
        NameRow{
            "inboxChanged", inboxChanged,
            DBusSignalAddress{u"/com/orvantel/app/share"_s, u"com.orvantel.app.share"_s, u"inboxChanged"_s}},
        NameRow{"shortest", u"a.b.c"_s, DBusSignalAddress{u"/a/b"_s, u"a.b"_s, u"c"_s}},
        NameRow{"underscoresAndDigits", u"org._x.v2.changed_1"_s,
                DBusSignalAddress{u"/org/_x/v2"_s, u"org._x.v2"_s, u"changed_1"_s}},
        NameRow{"noDot", u"inboxChanged"_s, std::nullopt},
        NameRow{"oneElementInterface", u"share.inboxChanged"_s, std::nullopt},
        NameRow{"emptyMember", u"a.b."_s, std::nullopt}, NameRow{"emptyElement", u"a..b.c"_s, std::nullopt},
        NameRow{"leadingDot", u".a.b"_s, std::nullopt}, NameRow{"digitFirst", u"com.1x.y"_s, std::nullopt},
        NameRow{"hyphen", u"com.my-app.changed"_s, std::nullopt},
        NameRow{"nonAscii", u"com.ünï.changed"_s, std::nullopt}, NameRow{"empty", u""_s, std::nullopt}),
    Testing::RowName());

TEST(DistributedNotificationCenter, PostedSignalReachesAListenerWithNoArguments)
{
    const Testing::PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    Testing::SignalRecorder recorder(bus.address(), u"/com/orvantel/app/share"_s, u"com.orvantel.app.share"_s,
                                     u"inboxChanged"_s);
    ASSERT_TRUE(recorder.isListening());

    // The center is a temporary that is destroyed right after post, so the signal must already be
    // on its way by then.
    DistributedNotificationCenter(bus.address()).post(inboxChanged);

    ASSERT_TRUE(recorder.waitFor(1));
    const QDBusMessage& message = recorder.messages().front();
    EXPECT_EQ(message.type(), QDBusMessage::SignalMessage);
    EXPECT_EQ(message.path(), u"/com/orvantel/app/share"_s);
    EXPECT_EQ(message.interface(), u"com.orvantel.app.share"_s);
    EXPECT_EQ(message.member(), u"inboxChanged"_s);
    EXPECT_TRUE(message.arguments().isEmpty());
    // A second wait, for two messages, must fail, which shows one post produced one signal.
    EXPECT_FALSE(recorder.waitFor(2, 200)) << "posted once, received more";
}

TEST(DistributedNotificationCenter, SignalOfAProgramThatExitsRightAfterPostingIsNotLost)
{
    const Testing::PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    Testing::SignalRecorder recorder(bus.address(), u"/com/orvantel/app/share"_s, u"com.orvantel.app.share"_s,
                                     u"inboxChanged"_s);
    ASSERT_TRUE(recorder.isListening());
    Testing::ProgramOptions options;
    // Only the child processes see this environment, which points them at the private bus.
    options.environment = {{u"DBUS_SESSION_BUS_ADDRESS"_s, bus.address()}};

    // Each run is a separate process that posts once and exits; all 20 signals must arrive, no
    // more and no fewer.
    constexpr int runs = 20;
    for (int run = 0; run < runs; ++run) {
        const Testing::ProgramRun poster =
            Testing::runProgram(Testing::builtProgram(u"test-post-notification"_s), {inboxChanged}, options);
        ASSERT_EQ(poster.status, 0) << poster.err.toStdString();
    }

    EXPECT_TRUE(recorder.waitFor(runs));
    EXPECT_EQ(recorder.messages().size(), runs);
}

TEST(DistributedNotificationCenter, SessionBusAddressNeverStartsABus)
{
    const QTemporaryDir withSocket;
    const QTemporaryDir withFile;
    const QTemporaryDir empty;
    const QString socketPath = withSocket.filePath(u"bus"_s);
    // Three runtime directories: one holds a bound Unix socket named "bus", one a regular file of
    // that name, and one nothing.
    const int socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un socketAddress{};
    socketAddress.sun_family = AF_UNIX;
    // The address is zeroed and the copy is limited to one byte less than the buffer, so sun_path
    // stays null-terminated.
    std::strncpy(socketAddress.sun_path, socketPath.toLocal8Bit().constData(),
                 sizeof socketAddress.sun_path - 1);
    ASSERT_EQ(::bind(socketFd, reinterpret_cast<const sockaddr*>(&socketAddress), sizeof socketAddress), 0);
    QFile(withFile.filePath(u"bus"_s)).open(QIODevice::WriteOnly);

    struct Row
    {
        const char* name;
        std::optional<QString> environmentAddress;
        QString runtime;
        QString expected;
    };
    for (const Row& row : {
             // A non-empty environment address is used as given. An unset or empty one falls back
             // to the runtime directory's "bus", but only if that is a socket. "autolaunch:" gives
             // an empty result rather than a bus.
             Row{"environment", u"unix:path=/run/x"_s, withSocket.path(), u"unix:path=/run/x"_s},
             Row{"runtimeSocket", std::nullopt, withSocket.path(), u"unix:path="_s + socketPath},
             Row{"emptyEnvironment", u""_s, withSocket.path(), u"unix:path="_s + socketPath},
             Row{"autolaunchRefused", u"autolaunch:"_s, withSocket.path(), u""_s},
             Row{"runtimeFileIsNoSocket", std::nullopt, withFile.path(), u""_s},
             Row{"noBus", std::nullopt, empty.path(), u""_s},
         }) {
        SCOPED_TRACE(row.name);
        // DISPLAY is set in every row, so the empty results hold even with a display present.
        const Testing::ScopedEnvironment environment{{"DBUS_SESSION_BUS_ADDRESS", row.environmentAddress},
                                                     {"XDG_RUNTIME_DIR", row.runtime},
                                                     {"DISPLAY", u":0"_s}};
        EXPECT_EQ(DistributedNotificationCenter::sessionBusAddress(), row.expected);
    }
    ::close(socketFd);
}

TEST(DistributedNotificationCenter, PostingWithoutABusDoesNothing)
{
    const QTemporaryDir empty;
    const Testing::ScopedEnvironment environment{
        {"DBUS_SESSION_BUS_ADDRESS", std::nullopt}, {"XDG_RUNTIME_DIR", empty.path()}, {"DISPLAY", u":0"_s}};

    // No bus, a socket path that does not exist, and an empty address with an invalid name must
    // each be a silent no-op.
    EXPECT_NO_THROW(DistributedNotificationCenter().post(inboxChanged));
    EXPECT_NO_THROW(DistributedNotificationCenter(u"unix:path=/nonexistent/bus"_s).post(inboxChanged));
    EXPECT_NO_THROW(DistributedNotificationCenter(u""_s).post(u"not a name"_s));
}

} // namespace

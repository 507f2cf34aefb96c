#include "tests/Support/TestEnvironment.h"
#include "tests/Support/VirtualDisplay.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// On an X display without a session bus, libdbus would auto-launch a dbus-daemon that outlives
// the program, noting its address under ~/.dbus. brenvo-share runs on the display's own
// platform (not offscreen), where Qt opens its session connection too.
TEST(ShareProgramBus, NoSessionBusStartsNone)
{
    const Testing::VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty()) << "Xvfb did not start";
    struct Row
    {
        const char* name;
        std::optional<QString> busAddress;
    };
    for (const Row& row : {Row{"unset", std::nullopt}, Row{"autolaunch", QStringLiteral("autolaunch:")},
                           Row{"nothingListening", QStringLiteral("unix:path=/nonexistent/bus")}}) {
        SCOPED_TRACE(row.name);
        const QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        if (row.busAddress) {
            environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), *row.busAddress);
        }
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
        environment.insert(QStringLiteral("DISPLAY"), display.name());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(Testing::builtProgram(QStringLiteral("brenvo-share")),
                      {QStringLiteral("--add"), QStringLiteral("--text"), QStringLiteral("Krebs cycle")});
        ASSERT_TRUE(process.waitForFinished(60'000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        EXPECT_FALSE(QFileInfo::exists(home.path() + QStringLiteral("/.dbus")));
    }
}

} // namespace

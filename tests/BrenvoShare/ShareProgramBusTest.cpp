#include "tests/Support/ProgramRun.h"
#include "tests/Support/TestEnvironment.h"
#include "tests/Support/VirtualDisplay.h"

#include <QFileInfo>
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
        Testing::ProgramOptions options;
        options.environment = {{QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), row.busAddress},
                               {QStringLiteral("HOME"), home.path()},
                               {QStringLiteral("XDG_RUNTIME_DIR"), home.path()},
                               {QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data")},
                               {QStringLiteral("DISPLAY"), display.name()},
                               {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")}};
        const Testing::ProgramRun result = Testing::runProgram(
            Testing::builtProgram(QStringLiteral("brenvo-share")),
            {QStringLiteral("--add"), QStringLiteral("--text"), QStringLiteral("Krebs cycle")}, options);
        EXPECT_EQ(result.status, 0) << result.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(home.path() + QStringLiteral("/.dbus")));
    }
}

} // namespace

#include "BrenvoShare/ClipboardProgram/ClipboardProgram.h"

#include "BrenvoShare/ClipboardProgram/ClipboardOffers.h"
#include "BrenvoShare/ClipboardProgram/ClipboardReadError.h"
#include "BrenvoShare/ClipboardProgram/DataControlSelection.h"
#include "Platform/Process/CommandLineConventions.h"
#include "Platform/Process/QtDiagnostics.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace BrenvoShare {

namespace {

void exitWhenNoDisplay(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type == QtFatalMsg) {
        std::fputs("There is no display to read the clipboard from.\n", stderr);
        std::_Exit(1);
    }
}

constexpr char usage[] =
    "Usage: brenvo-share-clipboard --clipboard|--selection\n"
    "Writes what the clipboard or the primary selection offers for 'brenvo-share', which "
    "starts it.\n";

// Answers --help and --version; returns the status to end with when it has answered or the
// command line is wrong.
std::optional<int> answered(int argc, char** argv)
{
    namespace Conventions = Platform::CommandLineConventions;
    const QString program = QStringLiteral("brenvo-share-clipboard");
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    if (Conventions::asks(arguments, QStringLiteral("--version"))) {
        std::fputs(Conventions::versionText(program).toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (Conventions::asks(arguments, QStringLiteral("--help"))) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (arguments != QStringList{QStringLiteral("--clipboard")} &&
        arguments != QStringList{QStringLiteral("--selection")}) {
        const QString message = QStringLiteral("Give --clipboard or --selection.");
        std::fputs(Conventions::usageErrorText(program, message).toLocal8Bit().constData(), stderr);
        return 2;
    }
    return std::nullopt;
}

int writeOffers(const QMimeData* data)
{
    const QByteArray encoded =
        Platform::encodeClipboardOffers(data ? clipboardOffers(*data) : QList<Platform::ClipboardOffer>());
    const bool written =
        std::fwrite(encoded.constData(), 1, encoded.size(), stdout) == size_t(encoded.size());
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}

int failWith(const char* sentence)
{
    std::fputs(sentence, stderr);
    std::fputc('\n', stderr);
    return 1;
}

} // namespace

int runClipboardProgram(int argc, char** argv)
{
    if (const std::optional<int> status = answered(argc, argv)) {
        return *status;
    }
    const QClipboard::Mode mode =
        std::strcmp(argv[1], "--clipboard") == 0 ? QClipboard::Clipboard : QClipboard::Selection;
    qInstallMessageHandler(exitWhenNoDisplay);
    std::optional<std::unique_ptr<QMimeData>> fromWayland;
    try {
        fromWayland = readDataControlSelection(mode);
    } catch (const ClipboardReadError& error) {
        return failWith(error.what());
    }
    if (fromWayland) {
        // Making text of HTML needs Qt's fonts, not a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        const QGuiApplication application(argc, argv);
        Platform::silenceQtDiagnostics();
        return writeOffers(fromWayland->get());
    }
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        // A Wayland window sees the clipboard only while it has the focus; an X program sees the X
        // display's (in a Wayland session, what Xwayland is given of the compositor's) without.
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return failWith("This Wayland desktop gives the clipboard only to the window in front and has no X "
                        "display (Xwayland) to read it from.");
    }
    const QGuiApplication application(argc, argv);
    Platform::silenceQtDiagnostics();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (mode == QClipboard::Selection && !clipboard->supportsSelection()) {
        return failWith("This desktop keeps no primary selection; use --clipboard.");
    }
    return writeOffers(clipboard->mimeData(mode));
}

} // namespace BrenvoShare

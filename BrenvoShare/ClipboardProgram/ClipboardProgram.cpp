/*
 * Reads the clipboard or the primary selection once and writes its encoded offers to standard
 * output. readClipboard first tries the compositor's data control. When that gives data, Qt is
 * started offscreen only so that HTML can be turned into text. Otherwise Qt is forced onto X when
 * DISPLAY is set, a Wayland-only session fails with one sentence, and QClipboard is read. Every
 * failure ends the same way: one sentence on standard error and status 1, whether it comes from
 * Qt's fatal message or from failWith.
 */
#include "BrenvoShare/ClipboardProgram/ClipboardProgram.h"

#include "BrenvoShare/ClipboardProgram/ClipboardOffers.h"
#include "BrenvoShare/ClipboardProgram/ClipboardReadError.h"
#include "BrenvoShare/ClipboardProgram/DataControlSelection.h"
#include "Platform/Process/ProgramEntry.h"
#include "Platform/Process/QtDiagnostics.h"
#include "Platform/Process/UsageError.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace BrenvoShare {

namespace {

// Installed before Qt opens any display, so a fatal Qt message ends the process with status 1 and
// this sentence. Other message types are simply dropped here. std::_Exit ends at once and runs no
// destructors or atexit handlers.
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

// A null mimeData still writes the encoding of an empty list, so the reading side gets an answer
// it can decode. The status is 1 when standard output takes fewer bytes than were encoded, or when
// the flush fails.
int writeOffers(const QMimeData* data)
{
    const QByteArray encoded =
        Platform::encodeClipboardOffers(data ? clipboardOffers(*data) : QList<Platform::ClipboardOffer>());
    const bool written =
        std::fwrite(encoded.constData(), 1, encoded.size(), stdout) == size_t(encoded.size());
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}

// The reading side shows the last line of standard error, so the sentence and its newline are
// written as one line.
int failWith(const char* sentence)
{
    std::fputs(sentence, stderr);
    std::fputc('\n', stderr);
    return 1;
}

// Writes the offers of the clipboard or selection.
int readClipboard(int argc, char** argv, QClipboard::Mode mode)
{
    // Installed before any QGuiApplication is constructed, because constructing one is where a
    // display that cannot be opened turns fatal.
    qInstallMessageHandler(exitWhenNoDisplay);
    // nullopt means data control could not be used, so the X route is tried next. A read error
    // from data control ends the program instead.
    std::optional<std::unique_ptr<QMimeData>> fromWayland;
    try {
        fromWayland = readDataControlSelection(mode);
    } catch (const ClipboardReadError& error) {
        return failWith(error.what());
    }
    if (fromWayland) {
        // Making text of HTML needs Qt's fonts, not a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Constructed only after QT_QPA_PLATFORM is set, because Qt picks its platform at
        // construction. It must still be alive while writeOffers converts HTML.
        const QGuiApplication application(argc, argv);
        Platform::silenceQtDiagnostics();
        return writeOffers(fromWayland->get());
    }
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        // A Wayland window sees the clipboard only while it has the focus; an X program sees the X
        // display's (in a Wayland session, what Xwayland is given of the compositor's) without.
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        // Reached only when data control was unusable and there is no X display to fall back to.
        return failWith("This Wayland desktop gives the clipboard only to the window in front and has no X "
                        "display (Xwayland) to read it from.");
    }
    // With neither DISPLAY nor WAYLAND_DISPLAY set, Qt picks its own platform. If that fails
    // fatally, the handler above ends the program.
    const QGuiApplication application(argc, argv);
    Platform::silenceQtDiagnostics();
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Treated as an error so that a desktop without a primary selection is not answered with
    // status 0.
    if (mode == QClipboard::Selection && !clipboard->supportsSelection()) {
        return failWith("This desktop keeps no primary selection; use --clipboard.");
    }
    return writeOffers(clipboard->mimeData(mode));
}

} // namespace

// Exactly one argument is accepted. No argument, both arguments or any extra one throws
// UsageError.
int runClipboardProgram(int argc, char** argv)
{
    const Platform::ProgramEntry entry(QStringLiteral("brenvo-share-clipboard"), QString::fromLatin1(usage));
    return entry.run(argc, argv, [&](const QStringList& arguments) {
        if (arguments != QStringList{QStringLiteral("--clipboard")} &&
            arguments != QStringList{QStringLiteral("--selection")}) {
            throw Platform::UsageError(QStringLiteral("Give --clipboard or --selection."));
        }
        // The raw argc and argv go to QGuiApplication, not the parsed list.
        return readClipboard(
            argc, argv, arguments.first() == u"--clipboard" ? QClipboard::Clipboard : QClipboard::Selection);
    });
}

} // namespace BrenvoShare

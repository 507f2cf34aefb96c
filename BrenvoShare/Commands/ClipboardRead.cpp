/*
 * Reads the clipboard by starting brenvo-share-clipboard beside the panel program and decoding
 * what it writes to standard output into an extension item. Every failure becomes a UsageError
 * carrying the sentence to show: a program that cannot start, takes longer than 20 seconds, exits
 * abnormally or nonzero, or writes output that cannot be decoded.
 */
#include "BrenvoShare/Commands/ClipboardRead.h"

#include "BrenvoShare/Commands/PanelProgramStart.h"
#include "Platform/Items/ExtensionItemsFromClipboard.h"
#include "Platform/Process/UsageError.h"

#include <QProcess>

namespace BrenvoShare {

namespace {

// A program that keeps the clipboard but never answers would otherwise hold the share forever.
constexpr int readTimeoutMs = 20'000;

// The clipboard program writes its sentence as the last line of standard error. Earlier lines and
// surrounding whitespace are dropped.
QString lastLine(const QByteArray& text)
{
    const QStringList lines = QString::fromLocal8Bit(text).trimmed().split(u'\n');
    return lines.constLast().trimmed();
}

} // namespace

Platform::ExtensionItem clipboardItem(ClipboardSource source)
{
    if (!hasDisplayForPanel()) {
        throw Platform::UsageError(QStringLiteral("There is no display to read the clipboard from."));
    }
    QProcess reader;
    reader.setProcessChannelMode(QProcess::SeparateChannels);
    reader.start(panelProgramPath(QStringLiteral("brenvo-share-clipboard")),
                 {source == ClipboardSource::Clipboard ? QStringLiteral("--clipboard")
                                                       : QStringLiteral("--selection")});
    // The child is given no input.
    reader.closeWriteChannel();
    // False both when the program failed to start and when it ran past the timeout. error() tells
    // the two apart.
    if (!reader.waitForFinished(readTimeoutMs)) {
        const QString reason = reader.error() == QProcess::FailedToStart
                                   ? QStringLiteral("%1: %2").arg(reader.program(), reader.errorString())
                                   : QStringLiteral("the program that holds it did not answer");
        // The child is killed and waited for, so none stays behind after the throw.
        reader.kill();
        reader.waitForFinished();
        throw Platform::UsageError(QStringLiteral("The clipboard could not be read: %1.").arg(reason));
    }
    const QByteArray output = reader.readAllStandardOutput();
    const std::optional<QList<Platform::ClipboardOffer>> offers = Platform::decodeClipboardOffers(output);
    // Exit status and decoding must both succeed. A zero exit with undecodable output still fails.
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0 || !offers) {
        const QString reason = lastLine(reader.readAllStandardError());
        throw Platform::UsageError(reason.isEmpty() ? QStringLiteral("The clipboard could not be read.")
                                                    : reason);
    }
    return Platform::extensionItemForClipboard(*offers);
}

} // namespace BrenvoShare

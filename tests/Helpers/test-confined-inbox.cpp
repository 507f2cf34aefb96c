// Runs one Add in a process confined to its inbox, as brenvo-share does once its items are read:
//   test-confined-inbox app-group|fallback PDF TEXT OUTSIDE
// opens the PDF, confines itself, stores the open PDF and appends TEXT, then tries to read
// OUTSIDE and to make a file beside it. Prints one line per step: "confinement confined" (or
// "unavailable", "failed"), "saved PATH", "appended", "read OUTSIDE: ERRNO-NAME|ok",
// "create beside OUTSIDE: ERRNO-NAME|ok". A failed inbox step prints its error and exits with 1.
#include "BrenvoShare/Inbox/InboxConfinement.h"
#include "BrenvoShare/Inbox/InboxError.h"
#include "BrenvoShare/Inbox/PendingList.h"
#include "BrenvoShare/Inbox/SharedDocuments.h"
#include "Platform/Base/EnumNames.h"
#include "Platform/Files/FileOperations.h"

#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using namespace BrenvoShare;

namespace {

constexpr auto confinementNames = Platform::enumNames<Platform::ConfinementResult>({
    {Platform::ConfinementResult::confined, "confined"},
    {Platform::ConfinementResult::unavailable, "unavailable"},
    {Platform::ConfinementResult::failed, "failed"},
});

QString confinementName(const std::optional<Platform::ConfinementResult>& result)
{
    return result ? confinementNames.name(*result) : QStringLiteral("none");
}

void reportOpen(const char* what, const QString& path, int flags)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0600);
    std::printf("%s %s: %s\n", what, qPrintable(path), descriptor >= 0 ? "ok" : ::strerrorname_np(errno));
    if (descriptor >= 0) {
        ::close(descriptor);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<InboxStorageMode> mode =
        argc == 5 ? storageModeNames.value(std::string_view(argv[1])) : std::nullopt;
    if (!mode) {
        std::fputs("usage: test-confined-inbox app-group|fallback PDF TEXT OUTSIDE\n", stderr);
        return 2;
    }
    const QString outside = QString::fromLocal8Bit(argv[4]);
    const auto sandboxed = Platform::Entitlements::fromPropertyList(
        "<plist version=\"1.0\"><dict><key>com.apple.security.app-sandbox</key><true/></dict></plist>");
    try {
        const Platform::FileDescriptor pdf =
            Platform::FileOperations().openForReading(QString::fromLocal8Bit(argv[2]));
        std::printf("confinement %s\n", qPrintable(confinementName(confineToInbox(*mode, sandboxed))));
        const SharedDocument stored = saveSharedDocument(*mode, pdf, QStringLiteral("Paper"));
        std::printf("saved %s\n", qPrintable(stored.url.toLocalFile()));
        appendPendingItem(*mode, QString::fromLocal8Bit(argv[3]));
        std::printf("appended\n");
    } catch (const InboxError& error) {
        std::printf("inbox error %s\n", error.what());
        return 1;
    } catch (const Platform::SystemError& error) {
        std::printf("open error %s\n", error.what());
        return 1;
    }
    reportOpen("read", outside, O_RDONLY);
    reportOpen("create beside", QFileInfo(outside).absolutePath() + QStringLiteral("/created"),
               O_WRONLY | O_CREAT | O_EXCL);
    return 0;
}

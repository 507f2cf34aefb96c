// Runs share-inbox operations as a separate process would, for tests that need several processes
// at once or a process-wide limit:
//   test-share-inbox [--file-size-limit BYTES] app-group|fallback append PREFIX COUNT
//       appends "PREFIX-0" ... "PREFIX-<COUNT-1>", one append each
//   test-share-inbox [--file-size-limit BYTES] app-group|fallback save SOURCE NAME
//       saves the PDF at SOURCE and prints the stored file's path
//   test-share-inbox --print-storage-mode
//       prints the storage mode of this process ("app-group" or "fallback")
// A failure prints "cocoa <code>" or the errno name to standard output and exits with 1.
#include "BrenvoShare/Inbox/InboxError.h"
#include "BrenvoShare/Inbox/PendingList.h"
#include "BrenvoShare/Inbox/SharedDocuments.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>

using namespace BrenvoShare;

namespace {

int usage()
{
    std::fputs("usage: test-share-inbox [--file-size-limit BYTES] app-group|fallback append PREFIX COUNT\n"
               "       test-share-inbox [--file-size-limit BYTES] app-group|fallback save SOURCE NAME\n",
               stderr);
    return 2;
}

// Files may grow to `bytes` and no further: a write beyond fails with EFBIG, as on a full disk.
void limitFileSize(const char* bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlim_t limit = std::strtoull(bytes, nullptr, 10);
    const rlimit value{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &value);
}

int run(InboxStorageMode mode, const std::string& command, const QString& first, const QString& second)
{
    if (command == "append") {
        const int count = second.toInt();
        for (int index = 0; index < count; ++index) {
            appendPendingItem(mode, first + u'-' + QString::number(index));
        }
        return 0;
    }
    if (command == "save") {
        const SharedDocument document = saveSharedDocument(mode, QUrl::fromLocalFile(first), second);
        std::printf("%s\n", qPrintable(document.url.toLocalFile()));
        return 0;
    }
    return usage();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--print-storage-mode") == 0) {
        std::printf("%s\n", qPrintable(storageModeNames.name(processStorageMode())));
        return 0;
    }
    int next = 1;
    if (argc > 2 && std::strcmp(argv[1], "--file-size-limit") == 0) {
        limitFileSize(argv[2]);
        next = 3;
    }
    if (argc - next != 4) {
        return usage();
    }
    const std::optional<InboxStorageMode> mode = storageModeNames.value(std::string_view(argv[next]));
    if (!mode) {
        return usage();
    }
    try {
        return run(*mode, argv[next + 1], QString::fromLocal8Bit(argv[next + 2]),
                   QString::fromLocal8Bit(argv[next + 3]));
    } catch (const InboxError& error) {
        if (const Platform::CocoaError* cocoa = error.cocoaError()) {
            std::printf("cocoa %d\n", cocoa->code());
        } else {
            std::printf("%s\n", ::strerrorname_np(error.systemError()->code()));
        }
        return 1;
    }
}

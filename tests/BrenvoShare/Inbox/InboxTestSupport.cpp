/*
 * Helpers shared by the inbox tests. They wipe both inbox locations between cases, name
 * parameterised cases by mode, list and read files, turn an operation's outcome into a comparable
 * string, and read a path's permission bits without following links.
 */
#include "tests/BrenvoShare/Inbox/InboxTestSupport.h"

#include "BrenvoShare/Inbox/InboxError.h"
#include "BrenvoShare/Inbox/ShareInboxConstants.h"
#include "Platform/Files/StandardPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace BrenvoShare {

namespace {

// Read, write and search for the owner (0700): enough to list, enter and delete any entry during
// removal.
constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// Gives back what tests took away (read-only folders, unreadable files), so it can be removed.
void makeOwnerAccessible(const QString& folder)
{
    // The top folder comes first, since its own entries cannot be listed until it is readable
    // again.
    QFile::setPermissions(folder, ownerOnly);
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        // Links are skipped because setting permissions on a link changes its target, which may
        // lie outside the folder.
        if (!entries.fileInfo().isSymLink()) {
            QFile::setPermissions(path, ownerOnly);
        }
    }
}

} // namespace

void removeInboxFolders()
{
    const QString dataHome = Platform::StandardPaths::dataHome();
    for (const QString& folder :
         {dataHome + u'/' + fallbackFolderName, dataHome + QStringLiteral("/group-containers")}) {
        // A link or plain file in the folder's place is removed itself, never followed into a tree
        // that is not the inbox.
        if (QFileInfo(folder).isDir() && !QFileInfo(folder).isSymLink()) {
            makeOwnerAccessible(folder);
            QDir(folder).removeRecursively();
        } else {
            QFile::remove(folder);
        }
    }
}

std::string modeName(InboxStorageMode mode)
{
    return mode == InboxStorageMode::appGroup ? "appGroup" : "fallback";
}

QStringList folderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::string outcomeOf(const std::function<void()>& operation)
{
    try {
        operation();
        return "ok";
    } catch (const InboxError& error) {
        if (const Platform::CocoaError* cocoa = error.cocoaError()) {
            return "cocoa " + std::to_string(cocoa->code());
        }
        // strerrorname_np gives the errno's symbolic name, such as "EACCES", or null for a value
        // it does not know, which then reads as "errno 1234".
        const char* name = ::strerrorname_np(error.systemError()->code());
        return name != nullptr ? name : "errno " + std::to_string(error.systemError()->code());
    } catch (const std::exception& error) {
        return std::string("other: ") + error.what();
    }
}

unsigned fileMode(const QString& path)
{
    struct stat status
    {};
    // lstat reports a link's own bits. The 07777 mask keeps the permission, setuid, setgid and
    // sticky bits but drops the file type, so a private folder reads 0700 rather than 040700.
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : ~0u;
}

} // namespace BrenvoShare

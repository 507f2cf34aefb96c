#pragma once

#include "Platform/Files/FileDescriptor.h"

#include <QString>
#include <QUrl>
#include <QtGlobal>
#include <memory>

namespace BrenvoShare {

// One shared PDF, held open by the loader: the shared file itself, or the private memory file
// that holds bytes. Nothing of it is copied or written anywhere until Add stores it.
struct ShareDraftDocument
{
    // Where this process reaches the held file: /proc/self/fd/<descriptor>.
    QUrl url;
    // The name the sharing program suggested, or else the source file's name without extension.
    QString name;
    // Size of the file when it was loaded, as the file system reports it, however large.
    qint64 byteCount = 0;
    // The open file; every copy of the document shares it, and the last one closes it.
    std::shared_ptr<const Platform::FileDescriptor> file;

    // The url names the open file, so the descriptor itself is not compared.
    friend bool operator==(const ShareDraftDocument& left, const ShareDraftDocument& right)
    {
        return left.url == right.url && left.name == right.name && left.byteCount == right.byteCount;
    }
};

} // namespace BrenvoShare

#pragma once

#include <QString>
#include <QUrl>
#include <QtGlobal>

namespace BrenvoShare {

// One shared PDF, already copied into the loader's private temporary folder.
struct ShareDraftDocument
{
    // The private copy: "<attachment index>.pdf" inside the loader's temporary folder.
    QUrl url;
    // The name the sharing program suggested, or else the source file's name without extension.
    QString name;
    // Size of the copy as the file system reports it; 0 when it could not be read.
    qint64 byteCount = 0;

    friend bool operator==(const ShareDraftDocument&, const ShareDraftDocument&) = default;
};

} // namespace BrenvoShare

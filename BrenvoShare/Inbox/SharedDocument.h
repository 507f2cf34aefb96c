#pragma once

#include <QString>
#include <QUrl>

namespace BrenvoShare {

// One PDF stored in the inbox's SharedDocuments folder. Its identifier is the stored file name;
// two records are equal exactly when their URLs are.
struct SharedDocument
{
    QUrl url;

    QString identifier() const { return url.fileName(); }

    friend bool operator==(const SharedDocument&, const SharedDocument&) = default;
};

} // namespace BrenvoShare

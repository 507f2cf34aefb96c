#pragma once

#include <QString>

namespace BrenvoShare {

// The file name of a stored PDF: `uuid`, "-", `cleanedName` and ".pdf". When that would be
// longer than the file system's 255 bytes (a long name in a script of multi-byte characters),
// user-perceived characters are dropped from the end of the name until it fits; a name that
// loses every character becomes "Document".
QString storedDocumentFileName(const QString& uuid, const QString& cleanedName);

} // namespace BrenvoShare

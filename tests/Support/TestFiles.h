#pragma once

#include <QByteArray>
#include <QString>

namespace Testing {

// Writes `bytes` to `path`, replacing what was there and making the folders on the way; the test
// fails where it cannot. A relative path is taken inside the sandbox folder. Returns the absolute
// path.
QString writeFile(const QString& path, const QByteArray& bytes);

// A small file that reads as a PDF by its signature: "%PDF-1.4", `comment` as a comment line (a
// name or a filler that tells files apart or makes them large), and the end marker.
QByteArray minimalPdf(const QByteArray& comment = {});

} // namespace Testing

/*
 * Helpers that put test input files on disk, inside the sandbox folder when the path is relative,
 * or build the bytes of a minimal PDF.
 */
#include "tests/Support/TestFiles.h"

#include "tests/Support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace Testing {

QString writeFile(const QString& path, const QByteArray& bytes)
{
    // absoluteFilePath leaves an absolute path unchanged and joins a relative one onto the sandbox
    // folder.
    const QString absolute = QDir(sandboxDirectory()).absoluteFilePath(path);
    QDir().mkpath(QFileInfo(absolute).path());
    QFile file(absolute);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        // A failed open or a short write records a non-fatal failure; the path is still returned
        // and the test carries on.
        ADD_FAILURE() << "cannot write " << absolute.toStdString() << ": "
                      << file.errorString().toStdString();
    }
    return absolute;
}

QByteArray minimalPdf(const QByteArray& comment)
{
    return "%PDF-1.4\n%" + comment + "\n%%EOF\n";
}

} // namespace Testing

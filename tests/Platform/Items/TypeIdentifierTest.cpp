/*
 * Tests whether type identifiers conform to one another and which type forFile gives a path. Pairs
 * are checked in both directions, since conformance is not symmetric: a file URL is a URL but not
 * the reverse. dyn.mime: identifiers conform through their MIME type's relations, so a C source
 * counts as plain text and an OpenDocument text counts as a zip archive. forFile is given real
 * files written into the sandbox, a missing path, the folder itself and a FIFO.
 */
#include "Platform/Items/TypeIdentifier.h"

#include "tests/Support/QtPrinters.h"
#include "tests/Support/TestEnvironment.h"
#include "tests/Support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace Platform {
namespace {

TEST(TypeIdentifierTest, Conformance)
{
    // Each row asks whether type conforms to other, and conforms gives the expected answer.
    struct Row
    {
        const char* type;
        const char* other;
        bool conforms;
    };
    // Known types reach public.item, but a custom identifier conforms only to itself; a folder is
    // an item but not data, and rich text and HTML are text but not plain text.
    const Row rows[] = {
        {"com.adobe.pdf", "com.adobe.pdf", true},
        {"com.adobe.pdf", "public.data", true},
        {"com.adobe.pdf", "public.item", true},
        {"com.adobe.pdf", "public.url", false},
        {"public.file-url", "public.url", true},
        {"public.url", "public.file-url", false},
        {"public.utf8-plain-text", "public.plain-text", true},
        {"public.plain-text", "public.utf8-plain-text", false},
        {"public.rtf", "public.plain-text", false},
        {"public.rtf", "public.text", true},
        {"public.html", "public.plain-text", false},
        {"public.folder", "public.data", false},
        {"public.folder", "public.item", true},
        {"com.example.custom", "com.example.custom", true},
        {"com.example.custom", "public.item", false},
        {"dyn.mime:text/x-csrc", "public.plain-text", true},
        {"dyn.mime:text/x-csrc", "public.data", true},
        {"dyn.mime:text/x-csrc", "com.adobe.pdf", false},
        {"dyn.mime:application/vnd.oasis.opendocument.text", "com.pkware.zip-archive", true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(TypeIdentifier(QString::fromLatin1(row.type))
                      .conformsTo(TypeIdentifier(QString::fromLatin1(row.other))),
                  row.conforms)
            << row.type << " -> " << row.other;
    }
}

TEST(TypeIdentifierTest, FileTypeFromContentAndName)
{
    const QString folder = Testing::sandboxDirectory() + QStringLiteral("/types");
    QDir().mkpath(folder);
    auto write = [&](const char* name, const QByteArray& bytes) {
        return Testing::writeFile(folder + u'/' + QString::fromLatin1(name), bytes);
    };
    // The same PDF bytes are written under two names, so the row without an extension shows the
    // type is found from content.
    const QByteArray pdfBytes = Testing::minimalPdf("\xe2\xe3\xcf\xd3");
    // Named like a text file: a FIFO is typed by what it is, not by its name or content.
    const QString fifo = folder + QStringLiteral("/stream.txt");
    QFile::remove(fifo);
    // The FIFO is removed first because mkfifo fails when the path already exists, which would
    // stop the test at this assertion.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Row
    {
        QString path;
        const char* expected;
    };
    // The missing path has no content, so its extension decides; the folder and the FIFO are typed
    // by their kind; the C source has no public identifier and comes back as a dyn.mime: one.
    const Row rows[] = {
        {write("paper.pdf", pdfBytes), "com.adobe.pdf"},
        {write("paper-without-extension", pdfBytes), "com.adobe.pdf"},
        {write("notes.txt", "plain words\n"), "public.plain-text"},
        {write("letter.rtf", "{\\rtf1\\ansi hello}"), "public.rtf"},
        {folder + QStringLiteral("/missing.pdf"), "com.adobe.pdf"},
        {folder, "public.folder"},
        {fifo, "dyn.mime:inode/fifo"},
        {write("main.c", "int main(void) { return 0; }\n"), "dyn.mime:text/x-csrc"},
    };
    for (const Row& row : rows) {
        // The streamed path names the failing row.
        EXPECT_EQ(TypeIdentifier::forFile(row.path).identifier(), QString::fromLatin1(row.expected))
            << row.path.toStdString();
    }
}

} // namespace
} // namespace Platform

/*
 * Turns command-line input into item providers, building a new provider on each call.
 * attachmentForArgument uses hasScheme and an existence check to decide whether an argument is a
 * path or a link. A path is resolved against the working directory and typed by
 * TypeIdentifier::forFile, then attachmentForPath picks by that type between the file's contents
 * and a file representation. Text and UTF-8 bytes each become a single text representation. A
 * named RTF file becomes an RTF file representation.
 */
#include "Platform/Foundation/ExtensionItemsFromCommandLine.h"

#include "Platform/Foundation/TypeIdentifier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUtf8StringView>

namespace Platform::ExtensionItemsFromCommandLine {

namespace {

bool hasScheme(const QString& argument)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    return scheme.match(argument).hasMatch();
}

std::optional<QByteArray> utf8Contents(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives none, so the caller offers it as a file instead.
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    // A read error also gives none, and so do bytes that are not valid UTF-8, such as a Latin-1
    // file named .txt.
    if (file.error() != QFileDevice::NoError || !QUtf8StringView(bytes).isValidUtf8()) {
        return std::nullopt;
    }
    return bytes;
}

std::shared_ptr<ItemProvider> attachmentForPath(const QString& path)
{
    auto provider = std::make_shared<ItemProvider>();
    const TypeIdentifier type = TypeIdentifier::forFile(path);
    // A text or RTF document is offered as its contents, the way the program that edits it
    // shares it; offered as a file it would be turned away, as only PDFs are taken as files.
    if (type == TypeIdentifier::rtf()) {
        provider->registerFileRepresentation(type, path);
        return provider;
    }
    if (type == TypeIdentifier::plainText() || type == TypeIdentifier::utf8PlainText()) {
        // A text file that cannot be read as UTF-8 drops through to the file representation below.
        if (std::optional<QByteArray> text = utf8Contents(path)) {
            provider->registerItem(TypeIdentifier::utf8PlainText(), std::move(*text));
            return provider;
        }
    }
    // Any other type, and a text file that failed above, is offered as a file representation of
    // its own type, then as a file URL.
    provider->registerFileRepresentation(type, path);
    provider->registerItem(TypeIdentifier::fileURL(), QUrl::fromLocalFile(path));
    return provider;
}

} // namespace

std::shared_ptr<ItemProvider> attachmentForArgument(const QString& argument, const QString& workingDirectory)
{
    // An existing file whose name merely looks like "name:rest" is still a file.
    const QString path = QDir::cleanPath(QDir(workingDirectory).absoluteFilePath(argument));
    // Without a scheme the argument is always a path: "notes.txt" with working directory "/home/a"
    // gives "/home/a/notes.txt", and cleanPath folds away "." and ".." parts.
    if (!hasScheme(argument) || QFileInfo::exists(path)) {
        return attachmentForPath(path);
    }
    const QUrl url(argument);
    // A file: URL is typed and offered by its local path, like any other file.
    if (url.isLocalFile()) {
        return attachmentForPath(QDir::cleanPath(url.toLocalFile()));
    }
    // Any other scheme becomes a single URL item, and nothing about it is checked here.
    auto provider = std::make_shared<ItemProvider>();
    provider->registerItem(TypeIdentifier::url(), url);
    return provider;
}

std::shared_ptr<ItemProvider> attachmentForText(const QString& text)
{
    auto provider = std::make_shared<ItemProvider>();
    provider->registerItem(TypeIdentifier::plainText(), text);
    return provider;
}

std::shared_ptr<ItemProvider> attachmentForUtf8Bytes(const QByteArray& bytes)
{
    auto provider = std::make_shared<ItemProvider>();
    provider->registerItem(TypeIdentifier::utf8PlainText(), bytes);
    return provider;
}

std::shared_ptr<ItemProvider> attachmentForRtfFile(const QString& path, const QString& workingDirectory)
{
    auto provider = std::make_shared<ItemProvider>();
    // The path is resolved as in attachmentForArgument. The file's name and contents are not
    // looked at, so it is always registered as RTF.
    provider->registerFileRepresentation(TypeIdentifier::rtf(),
                                         QDir::cleanPath(QDir(workingDirectory).absoluteFilePath(path)));
    return provider;
}

} // namespace Platform::ExtensionItemsFromCommandLine

#include "Platform/Items/ExtensionItemsFromCommandLine.h"

#include "Platform/Base/SystemError.h"
#include "Platform/Files/FileOperations.h"
#include "Platform/Items/TypeIdentifier.h"
#include "Platform/Text/RtfReader.h"

#include <QDir>
#include <QRegularExpression>
#include <QUtf8StringView>

namespace Platform::ExtensionItemsFromCommandLine {

namespace {

bool hasScheme(const QString& argument)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    return scheme.match(argument).hasMatch();
}

// A file named on the command line, which may be a FIFO; none when it cannot be read.
std::optional<QByteArray> contents(const QString& path)
{
    try {
        return FileOperations::system().readStream(path);
    } catch (const SystemError&) {
        return std::nullopt;
    }
}

std::optional<QByteArray> utf8Contents(const QString& path)
{
    std::optional<QByteArray> bytes = contents(path);
    if (!bytes || !QUtf8StringView(*bytes).isValidUtf8()) {
        return std::nullopt;
    }
    return bytes;
}

// Whether the file can be read and holds an RTF document, whatever its name says.
bool isRtfDocument(const QString& path)
{
    const std::optional<QByteArray> bytes = contents(path);
    return bytes && RtfReader::plainText(*bytes).has_value();
}

// A file as a file manager offers it: its own type as a file representation, then its URL.
std::shared_ptr<ItemProvider> attachmentForFile(const QString& path, const TypeIdentifier& type)
{
    auto provider = std::make_shared<ItemProvider>();
    provider->registerFileRepresentation(type, path);
    provider->registerItem(TypeIdentifier::fileURL(), Url::fromLocalFile(path));
    return provider;
}

std::shared_ptr<ItemProvider> attachmentForPath(const QString& path)
{
    auto provider = std::make_shared<ItemProvider>();
    const TypeIdentifier type = TypeIdentifier::forFile(path);
    // A text or RTF document is offered as its contents, the way the program that edits it
    // shares it; offered as a file it would be turned away, as only PDFs are taken as files.
    // So is one that is missing or not what its name says: it is turned away by name.
    if (type == TypeIdentifier::rtf() && isRtfDocument(path)) {
        provider->registerFileRepresentation(type, path);
        return provider;
    }
    if (type == TypeIdentifier::plainText() || type == TypeIdentifier::utf8PlainText()) {
        if (std::optional<QByteArray> text = utf8Contents(path)) {
            provider->registerItem(TypeIdentifier::utf8PlainText(), std::move(*text));
            return provider;
        }
    }
    return attachmentForFile(path, type);
}

} // namespace

std::shared_ptr<ItemProvider> attachmentForArgument(const QString& argument, const QString& workingDirectory)
{
    // An existing file whose name merely looks like "name:rest" is still a file.
    const QString path = QDir::cleanPath(QDir(workingDirectory).absoluteFilePath(argument));
    if (!hasScheme(argument) || FileOperations::system().exists(path)) {
        return attachmentForPath(path);
    }
    const QUrl url(argument);
    if (url.isLocalFile()) {
        return attachmentForPath(QDir::cleanPath(url.toLocalFile()));
    }
    // A link is offered as a URL item that keeps the text typed; the loader checks it.
    auto provider = std::make_shared<ItemProvider>();
    provider->registerItem(TypeIdentifier::url(), Url(argument));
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
    const QString absolutePath = QDir::cleanPath(QDir(workingDirectory).absoluteFilePath(path));
    if (!isRtfDocument(absolutePath)) {
        return attachmentForFile(absolutePath, TypeIdentifier::forFile(absolutePath));
    }
    auto provider = std::make_shared<ItemProvider>();
    provider->registerFileRepresentation(TypeIdentifier::rtf(), absolutePath);
    return provider;
}

} // namespace Platform::ExtensionItemsFromCommandLine

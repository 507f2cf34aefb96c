#include "Platform/Foundation/ExtensionItemsFromCommandLine.h"

#include "Platform/Foundation/TypeIdentifier.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace Platform::ExtensionItemsFromCommandLine {

namespace {

bool hasScheme(const QString& argument)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    return scheme.match(argument).hasMatch();
}

std::shared_ptr<ItemProvider> attachmentForPath(const QString& path)
{
    auto provider = std::make_shared<ItemProvider>();
    provider->registerFileRepresentation(TypeIdentifier::forFile(path), path);
    provider->registerItem(TypeIdentifier::fileURL(), QUrl::fromLocalFile(path));
    return provider;
}

} // namespace

std::shared_ptr<ItemProvider> attachmentForArgument(const QString& argument, const QString& workingDirectory)
{
    // An existing file whose name merely looks like "name:rest" is still a file.
    const QString path = QDir::cleanPath(QDir(workingDirectory).absoluteFilePath(argument));
    if (!hasScheme(argument) || QFileInfo::exists(path)) {
        return attachmentForPath(path);
    }
    const QUrl url(argument);
    if (url.isLocalFile()) {
        return attachmentForPath(QDir::cleanPath(url.toLocalFile()));
    }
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
    provider->registerFileRepresentation(TypeIdentifier::rtf(),
                                         QDir::cleanPath(QDir(workingDirectory).absoluteFilePath(path)));
    return provider;
}

} // namespace Platform::ExtensionItemsFromCommandLine

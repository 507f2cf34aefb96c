#pragma once

#include "Platform/Items/ExtensionItem.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <exception>
#include <string>

namespace Platform {

// A manifest that is not valid JSON or not of the expected form; message() says what and where
// in one sentence.
class ManifestError : public std::exception
{
public:
    explicit ManifestError(QString message) : m_message(std::move(message)), m_utf8(m_message.toStdString())
    {}

    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_message;
    std::string m_utf8;
};

// The extension items a JSON manifest describes:
//
//   {"items": [{"contentText": "...",
//               "attachments": [{"suggestedName": "...",
//                                "representations": [{"type": "com.adobe.pdf", "file": "a.pdf"}]}]}]}
//
// Each representation has a "type" (any type identifier) and exactly one payload: "file" (a path,
// made absolute against workingDirectory, or null for one that arrives without a file), "url" (a
// URL item keeping its text as written; one that is not a URL as written, see Url::isValid, is
// refused), "text" (a string item) or "base64" (a byte item). Representations keep their order.
// "contentText", "suggestedName" (strings or null) and "attachments" may be left out; no other keys
// are allowed. Throws ManifestError.
QList<ExtensionItem> extensionItemsFromManifest(const QByteArray& json, const QString& workingDirectory);

} // namespace Platform

#pragma once

#include <QString>
#include <QUrl>

namespace Platform {

// A URL that keeps the text it was made from, character for character, as the platform's URL
// objects do. QUrl on its own rewrites its text when written out (lower-cased scheme and host,
// decoded escapes such as %7E, punycode for international host names), so the parsed form is
// only used to read the parts.
class Url
{
public:
    // Keeps text as it is; check isValid() before relying on the parts.
    explicit Url(QString text);

    // The file URL of an absolute path.
    static Url fromLocalFile(const QString& path);

    // Whether the text is a URL as written: RFC 3986 syntax, where characters outside ASCII
    // may stand unescaped (an IRI). White space, control characters and the characters a URL
    // must escape ("<", "\"", "{", a stray "%", ...) make it no URL.
    bool isValid() const;

    // The text the URL was made from.
    const QString& absoluteString() const { return m_text; }

    // The scheme in lower case; empty when there is none.
    QString scheme() const;

    bool isLocalFile() const { return m_parsed.isLocalFile(); }
    QString toLocalFile() const { return m_parsed.toLocalFile(); }
    QString path() const { return m_parsed.path(); }

    friend bool operator==(const Url& a, const Url& b) { return a.m_text == b.m_text; }

private:
    QString m_text;
    QUrl m_parsed;
};

} // namespace Platform

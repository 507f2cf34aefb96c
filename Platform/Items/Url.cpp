/*
 * Keeps a URL's original text beside a strictly parsed QUrl: comparison and output use the text,
 * while validity and the parts come from the parse.
 */
#include "Platform/Items/Url.h"

namespace Platform {

Url::Url(QString text) : m_text(std::move(text)), m_parsed(m_text, QUrl::StrictMode)
{}

Url Url::fromLocalFile(const QString& path)
{
    return Url(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
}

bool Url::isValid() const
{
    return !m_text.isEmpty() && m_parsed.isValid();
}

QString Url::scheme() const
{
    return m_parsed.scheme().toLower();
}

} // namespace Platform

#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <ostream>

// Lets GoogleTest print Qt values in failure messages as text rather than as bytes.
inline void PrintTo(const QString& text, std::ostream* stream)
{
    *stream << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* stream)
{
    *stream << "bytes \"" << bytes.toStdString() << '"';
}

inline void PrintTo(const QUrl& url, std::ostream* stream)
{
    *stream << "url \"" << url.toString().toStdString() << '"';
}

#pragma once

#include <QString>
#include <ostream>

// Lets GoogleTest print Qt values in failure messages as text rather than as bytes.
inline void PrintTo(const QString& text, std::ostream* stream)
{
    *stream << '"' << text.toStdString() << '"';
}

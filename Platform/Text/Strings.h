#pragma once

#include <QString>

namespace Platform {

// True for the white-space-and-newline set: general category Zs, tab, line feed, vertical tab,
// form feed, carriage return, U+0085, U+2028 and U+2029. U+200B and U+FEFF are not in it.
bool isWhitespaceOrNewline(char32_t codePoint);

// The string without white space and newlines at either end; inner ones are kept.
QString trimmingWhitespaceAndNewlines(const QString& text);
// The same, trimming a string that is not shared in its own memory instead of copying it.
QString trimmingWhitespaceAndNewlines(QString&& text);

// True for letters, marks and digits of any script: ICU general categories L, M and N.
bool isLetterMarkOrDigit(char32_t codePoint);

// The first count user-perceived characters (extended grapheme clusters) of text; all of text
// when it has no more than count of them.
QString firstGraphemeClusters(const QString& text, qsizetype count);

} // namespace Platform

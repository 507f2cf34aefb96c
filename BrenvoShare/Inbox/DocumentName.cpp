#include "BrenvoShare/Inbox/DocumentName.h"

#include "BrenvoShare/Inbox/ShareInboxConstants.h"
#include "Platform/Text/Strings.h"

namespace BrenvoShare {

namespace {

bool isAllowed(char32_t codePoint)
{
    return Platform::isLetterMarkOrDigit(codePoint) || codePoint == U' ' || codePoint == U'-' ||
           codePoint == U'_';
}

// Every character outside the allowed set becomes exactly one space. A lone surrogate is one
// character, and not an allowed one.
QString replacingDisallowedCharacters(const QString& name)
{
    QString result;
    result.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar unit = name[i];
        if (unit.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            const QChar low = name[++i];
            if (isAllowed(QChar::surrogateToUcs4(unit, low))) {
                result.append(unit).append(low);
            } else {
                result.append(u' ');
            }
        } else {
            result.append(isAllowed(unit.unicode()) && !unit.isSurrogate() ? unit : QChar(u' '));
        }
    }
    return result;
}

} // namespace

QString cleanedDocumentName(const QString& name)
{
    const QString trimmed = Platform::trimmingWhitespaceAndNewlines(replacingDisallowedCharacters(name));
    if (trimmed.isEmpty()) {
        return QString(defaultDocumentName);
    }
    // The cut counts user-perceived characters and is not trimmed again: a space just before
    // it stays.
    return Platform::firstGraphemeClusters(trimmed, longestDocumentName);
}

} // namespace BrenvoShare

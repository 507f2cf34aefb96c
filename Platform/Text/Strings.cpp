#include "Platform/Text/Strings.h"

#include <memory>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>

namespace Platform {

bool isWhitespaceOrNewline(char32_t codePoint)
{
    switch (codePoint) {
    case U'\t':
    case U'\n':
    case U'\v':
    case U'\f':
    case U'\r':
    case U'\u0085':
    case U'\u2028':
    case U'\u2029':
        return true;
    default:
        return u_charType(static_cast<UChar32>(codePoint)) == U_SPACE_SEPARATOR;
    }
}

namespace {

// Where the text starts and ends without white space and newlines at either end. Every member of
// the set lies in the Basic Multilingual Plane and no surrogate is one, so testing UTF-16 units
// one by one is exact.
std::pair<qsizetype, qsizetype> trimmedBounds(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isWhitespaceOrNewline(text.at(begin).unicode())) {
        ++begin;
    }
    while (end > begin && isWhitespaceOrNewline(text.at(end - 1).unicode())) {
        --end;
    }
    return {begin, end};
}

} // namespace

QString trimmingWhitespaceAndNewlines(const QString& text)
{
    const auto [begin, end] = trimmedBounds(text);
    return begin == 0 && end == text.size() ? text : text.sliced(begin, end - begin);
}

QString trimmingWhitespaceAndNewlines(QString&& text)
{
    const auto [begin, end] = trimmedBounds(text);
    // A shared string detaches (copies) on the first change anyway; one copy of the kept part
    // is cheaper.
    if (text.isDetached()) {
        text.truncate(end);
        text.remove(0, begin);
        return std::move(text);
    }
    return begin == 0 && end == text.size() ? std::move(text) : text.sliced(begin, end - begin);
}

bool isLetterMarkOrDigit(char32_t codePoint)
{
    return (U_GET_GC_MASK(static_cast<UChar32>(codePoint)) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

QString firstGraphemeClusters(const QString& text, qsizetype count)
{
    // A cluster holds at least one UTF-16 unit, so a short text cannot hold more clusters.
    if (text.size() <= count) {
        return text;
    }
    if (count <= 0) {
        return QString();
    }
    UErrorCode status = U_ZERO_ERROR;
    const auto* units = reinterpret_cast<const UChar*>(text.utf16());
    std::unique_ptr<UBreakIterator, decltype(&ubrk_close)> breaks(
        ubrk_open(UBRK_CHARACTER, "", units, static_cast<int32_t>(text.size()), &status), &ubrk_close);
    if (U_FAILURE(status)) {
        return text.left(count);
    }
    int32_t boundary = ubrk_first(breaks.get());
    for (qsizetype taken = 0; taken < count; ++taken) {
        const int32_t next = ubrk_next(breaks.get());
        if (next == UBRK_DONE) {
            return text;
        }
        boundary = next;
    }
    return text.left(boundary);
}

} // namespace Platform

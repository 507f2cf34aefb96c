/*
 * Keeps a shared string's exact line-ending characters beside the paragraph-separated text a text
 * document is given, so the string can be rebuilt after edits. The constructor splits the string
 * into that document text and a list holding the characters of each break, in order.
 * documentChanged keeps the list in step with each edit. string() joins the two again. Every
 * U+2029 or U+2028 in m_documentText has exactly one entry in m_breaks, in the same order.
 */
#include "BrenvoShare/Panel/VerbatimText.h"

#include <algorithm>

namespace BrenvoShare {

namespace {

constexpr char16_t paragraphSeparator = u'\u2029';
constexpr char16_t lineSeparator = u'\u2028';

bool isBreak(QChar c)
{
    return c == paragraphSeparator || c == lineSeparator;
}

qsizetype breaksIn(QStringView text)
{
    return std::count_if(text.begin(), text.end(), isBreak);
}

// The characters a text document takes as the end of a paragraph, besides the separator itself:
// its frame markers, which plain text can contain.
bool endsParagraph(QChar c)
{
    return c == u'\n' || c == u'\r' || c == paragraphSeparator || c == u'\uFDD0' || c == u'\uFDD1';
}

} // namespace

VerbatimText::VerbatimText(const QString& text)
{
    m_documentText.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A "\r\n" pair is one break: its two characters are recorded together and the loop skips
        // the '\n'.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            m_breaks.append(QStringLiteral("\r\n"));
            m_documentText.append(QChar(paragraphSeparator));
            ++i;
        } else if (endsParagraph(c)) {
            m_breaks.append(QString(c));
            m_documentText.append(QChar(paragraphSeparator));
        } else {
            // A line separator stays in the document text as it is, but is still recorded, since
            // string() swaps every break character for its list entry.
            if (c == lineSeparator) {
                m_breaks.append(QString(c));
            }
            m_documentText.append(c);
        }
    }
}

QString VerbatimText::string() const
{
    QString result;
    // Each break gives back at most two characters ("\r\n"), so this many is enough.
    result.reserve(m_documentText.size() + m_breaks.size());
    qsizetype next = 0;
    for (const QChar c : m_documentText) {
        if (isBreak(c)) {
            result.append(m_breaks[next++]);
        } else {
            result.append(c);
        }
    }
    return result;
}

void VerbatimText::documentChanged(const QString& rawText)
{
    const QString& old = m_documentText;
    const qsizetype shorter = std::min(old.size(), rawText.size());
    qsizetype start = 0;
    while (start < shorter && old[start] == rawText[start]) {
        ++start;
    }
    qsizetype end = 0;
    // The common end is searched only in what the common start left, so the two never overlap.
    while (end < shorter - start && old[old.size() - 1 - end] == rawText[rawText.size() - 1 - end]) {
        ++end;
    }
    // first counts the breaks before the edit, which is where the changed ones sit in m_breaks. In
    // the example it is 1, removed is 0 and added is 1.
    const qsizetype first = breaksIn(QStringView(old).first(start));
    const qsizetype removed = breaksIn(QStringView(old).sliced(start, old.size() - end - start));
    const qsizetype added = breaksIn(QStringView(rawText).sliced(start, rawText.size() - end - start));
    m_breaks.remove(first, removed);
    for (qsizetype i = 0; i < added; ++i) {
        // Every break the edit brings in, typed or pasted and of either kind, is recorded as a
        // line feed.
        m_breaks.insert(first, QStringLiteral("\n"));
    }
    m_documentText = rawText;
}

} // namespace BrenvoShare

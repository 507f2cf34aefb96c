#include "Platform/Text/RtfReader.h"

#include <QHash>
#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unicode/ucnv.h>
#include <vector>

namespace Platform::RtfReader {

namespace {

// Code page for bytes until \ansicpg, \mac, \pc or \pca names another.
constexpr int windowsLatin1 = 1252;
// Groups nested deeper than this are only counted, so the stack's memory stays bounded whatever
// the input.
constexpr qsizetype maximumGroupDepth = 10000;

// Destinations whose text is not part of the document's body.
constexpr std::string_view nonBodyDestinations[] = {"fonttbl",
                                                    "colortbl",
                                                    "stylesheet",
                                                    "info",
                                                    "pict",
                                                    "object",
                                                    "objdata",
                                                    "fldinst",
                                                    "header",
                                                    "headerl",
                                                    "headerr",
                                                    "headerf",
                                                    "footer",
                                                    "footerl",
                                                    "footerr",
                                                    "footerf",
                                                    "footnote",
                                                    "listtable",
                                                    "listoverridetable",
                                                    "revtbl",
                                                    "rsidtbl",
                                                    "generator",
                                                    "filetbl",
                                                    "themedata",
                                                    "colorschememapping",
                                                    "latentstyles",
                                                    "datastore",
                                                    "xmlnstbl",
                                                    "pgdsctbl",
                                                    "shpinst",
                                                    "nonshppict",
                                                    "bkmkstart",
                                                    "bkmkend",
                                                    "ftnsep",
                                                    "ftnsepc",
                                                    "aftnsep",
                                                    "aftnsepc"};

// One control word that stands for a single UTF-16 character; text() searches the table linearly,
// so \emdash appends U+2014.
struct Symbol
{
    std::string_view word;
    char16_t character;
};

constexpr Symbol symbolWords[] = {{"emdash", u'\u2014'},  {"endash", u'\u2013'},    {"lquote", u'\u2018'},
                                  {"rquote", u'\u2019'},  {"ldblquote", u'\u201C'}, {"rdblquote", u'\u201D'},
                                  {"bullet", u'\u2022'},  {"emspace", u'\u2003'},   {"enspace", u'\u2002'},
                                  {"qmspace", u'\u2005'}, {"zwj", u'\u200D'},       {"zwnj", u'\u200C'},
                                  {"ltrmark", u'\u200E'}, {"rtlmark", u'\u200F'}};

// The Windows code page of a font character set (\fcharsetN); 0 for the document's own.
int codePageOfCharacterSet(int characterSet)
{
    // Character sets not listed give 0, which apply() ignores, so the font keeps the document's
    // code page.
    switch (characterSet) {
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 255:
        return 437;
    default:
        return 0;
    }
}

// Owns one ICU converter for a code page and closes it on destruction; copying is deleted so two
// objects never close the same converter.
class Converter
{
public:
    explicit Converter(int codePage) : m_converter(open(codePage)) {}
    ~Converter()
    {
        if (m_converter != nullptr) {
            ucnv_close(m_converter);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    QString decode(const QByteArray& bytes)
    {
        if (m_converter == nullptr) {
            return QString::fromLatin1(bytes);
        }
        // Room for two UTF-16 units per byte plus two, e.g. 8 units for 3 bytes; a conversion that
        // fails, including one that runs out of room, falls back to Latin-1.
        QString text(bytes.size() * 2 + 2, Qt::Uninitialized);
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = ucnv_toUChars(m_converter, reinterpret_cast<UChar*>(text.data()),
                                             static_cast<int32_t>(text.size()), bytes.constData(),
                                             static_cast<int32_t>(bytes.size()), &status);
        if (U_FAILURE(status)) {
            return QString::fromLatin1(bytes);
        }
        text.truncate(length);
        return text;
    }

private:
    // Tries names in order and keeps the first that opens, e.g. 932 tries windows-932, then
    // ibm-932, then windows-1252; windows-1252 ends every list.
    static UConverter* open(int codePage)
    {
        std::vector<std::string> names;
        switch (codePage) {
        case 65001:
            names = {"UTF-8"};
            break;
        case 10000:
            names = {"macintosh"};
            break;
        default:
            names = {"windows-" + std::to_string(codePage), "ibm-" + std::to_string(codePage)};
        }
        names.push_back("windows-1252");
        for (const std::string& name : names) {
            UErrorCode status = U_ZERO_ERROR;
            UConverter* converter = ucnv_open(name.c_str(), &status);
            if (U_SUCCESS(status)) {
                return converter;
            }
        }
        return nullptr;
    }

    UConverter* m_converter;
};

// Formatting a group inherits: '{' copies the enclosing state and '}' discards it, so settings
// made inside a group end with it.
struct GroupState
{
    // Set by non-body destinations and \*; once set, every nested group inherits it.
    bool skipsText = false;
    bool inFontTable = false;
    int fallbackCount = 1; // \ucN
    int font = -1;         // \fN; -1: the document's default font
};

// Holds a reference to the document, which must outlive the parser; plainText() keeps it alive for
// the whole of run().
class Parser
{
public:
    explicit Parser(const QByteArray& document) : m_data(document) {}

    QString run()
    {
        // Stops when the outermost group closes, so bytes after its '}' are ignored.
        while (m_position < m_data.size() && !m_finished) {
            const char byte = m_data[m_position++];
            switch (byte) {
            case '{':
                openGroup();
                break;
            case '}':
                closeGroup();
                break;
            case '\\':
                control();
                break;
            // Raw line breaks are formatting only; a newline comes from \par and similar words or
            // from a backslash before the break.
            case '\r':
            case '\n':
                break;
            default:
                character(static_cast<unsigned char>(byte));
            }
        }
        flushBytes();
        return m_text;
    }

private:
    void openGroup()
    {
        // A brace ends any fallback still owed and cancels a \* that no word followed.
        m_pendingFallback = 0;
        m_ignorableDestination = false;
        // Beyond the limit '{' only counts, and the deepest stored state stays in effect;
        // closeGroup() uncounts first, e.g. at depth 10000 '{' then '}' leaves the stack as it
        // was.
        if (m_stack.size() >= maximumGroupDepth) {
            ++m_overflowDepth;
            return;
        }
        // Buffered bytes belong to the enclosing group and are decoded before a new state can
        // change the code page.
        flushBytes();
        m_stack.push_back(m_stack.empty() ? GroupState{} : m_stack.back());
    }

    void closeGroup()
    {
        m_pendingFallback = 0;
        m_ignorableDestination = false;
        if (m_overflowDepth > 0) {
            --m_overflowDepth;
            return;
        }
        flushBytes();
        if (!m_stack.empty()) {
            m_stack.pop_back();
        }
        m_finished = m_stack.empty();
    }

    // Requires a non-empty stack; run() stops once it empties, and plainText() only accepts
    // documents that start with '{'.
    GroupState& state() { return m_stack.back(); }

    void control()
    {
        if (m_position >= m_data.size()) {
            return;
        }
        const char next = m_data[m_position];
        if (isLetter(next)) {
            controlWord();
        } else {
            ++m_position;
            controlSymbol(next);
        }
    }

    void controlSymbol(char symbol)
    {
        // \' is handled before the fallback check so that hexEscape() reads both digits even when
        // the escaped byte is dropped as a fallback.
        if (symbol == '\'') {
            hexEscape();
            return;
        }
        if (consumeFallback()) {
            return;
        }
        switch (symbol) {
        case '*':
            m_ignorableDestination = true;
            break;
        case '~':
            append(u'\u00A0');
            break;
        case '-':
            append(u'\u00AD');
            break;
        case '_':
            append(u'\u2011');
            break;
        // A backslash before a line break counts as a paragraph break.
        case '\r':
        case '\n':
            append(u'\n');
            break;
        case '\\':
        case '{':
        case '}':
            append(char16_t(symbol));
            break;
        default:
            break; // \: (index entry) and \| (formula) carry no text
        }
    }

    void hexEscape()
    {
        // With fewer than two bytes left the escape is incomplete, and parsing jumps to the end.
        if (m_position + 2 > m_data.size()) {
            m_position = m_data.size();
            return;
        }
        bool ok = false;
        // E.g. \'e9 yields the byte 0xE9; digits that are not hexadecimal leave ok false and
        // nothing is added, though both bytes are consumed.
        const int value = m_data.mid(m_position, 2).toInt(&ok, 16);
        m_position += 2;
        if (!ok || consumeFallback() || state().skipsText) {
            return;
        }
        // Escaped bytes are always decoded through the active code page, even those below 0x80.
        appendByte(static_cast<char>(value));
    }

    void controlWord()
    {
        const qsizetype start = m_position;
        while (m_position < m_data.size() && isLetter(m_data[m_position]) && m_position - start < 32) {
            ++m_position;
        }
        const std::string_view word(m_data.constData() + start, static_cast<size_t>(m_position - start));
        std::optional<int> parameter;
        const qsizetype parameterStart = m_position;
        if (m_position + 1 < m_data.size() && m_data[m_position] == '-' && isDigit(m_data[m_position + 1])) {
            ++m_position;
        }
        while (m_position < m_data.size() && isDigit(m_data[m_position]) &&
               m_position - parameterStart < 11) {
            ++m_position;
        }
        if (m_position > parameterStart) {
            bool ok = false;
            const long long value = m_data.mid(parameterStart, m_position - parameterStart).toLongLong(&ok);
            // A value outside the 32-bit range leaves the word without a parameter, so words that
            // need one are then ignored.
            if (ok && value >= INT32_MIN && value <= INT32_MAX) {
                parameter = static_cast<int>(value);
            }
        }
        if (m_position < m_data.size() && m_data[m_position] == ' ') {
            ++m_position;
        }
        // Checked before the fallback so the binary bytes are skipped even when a fallback is
        // pending; a missing or negative length skips nothing.
        if (word == "bin") {
            // Binary data of the given length follows, which must not be read as RTF.
            m_position = std::min(m_data.size(), m_position + std::max(0, parameter.value_or(0)));
            return;
        }
        if (consumeFallback()) {
            return;
        }
        apply(word, parameter);
    }

    void apply(std::string_view word, std::optional<int> parameter)
    {
        if (m_stack.empty()) {
            return;
        }
        GroupState& group = state();
        if (m_ignorableDestination) {
            // "\*" marks a destination that readers may skip. A field's result is the one such
            // destination that holds body text (some writers mark it so).
            m_ignorableDestination = false;
            if (word != "fldrslt") {
                group.skipsText = true;
            }
        }
        // A destination word makes the current group skip text; inFontTable stays set in the
        // groups nested in the font table, where each font is defined.
        if (std::find(std::begin(nonBodyDestinations), std::end(nonBodyDestinations), word) !=
            std::end(nonBodyDestinations)) {
            group.skipsText = true;
            group.inFontTable = group.inFontTable || word == "fonttbl";
        } else if (word == "ansicpg" && parameter) {
            setDocumentCodePage(*parameter);
        } else if (word == "ansi" || word == "mac" || word == "pc" || word == "pca") {
            setDocumentCodePage(word == "ansi"  ? windowsLatin1
                                : word == "mac" ? 10000
                                : word == "pc"  ? 437
                                                : 850);
        } else if (word == "uc" && parameter) {
            group.fallbackCount = std::max(0, *parameter);
        } else if (word == "u" && parameter) {
            unicodeCharacter(*parameter);
        } else if (word == "f" && parameter) {
            selectFont(*parameter);
        } else if ((word == "fcharset" || word == "cpg") && parameter && group.inFontTable) {
            const int codePage = word == "cpg" ? *parameter : codePageOfCharacterSet(*parameter);
            if (codePage != 0) {
                m_fontCodePages.insert(m_fontBeingDefined, codePage);
            }
        } else if (word == "deff" && parameter) {
            m_defaultFont = *parameter;
        } else if (!group.skipsText) {
            text(word);
        }
    }

    void text(std::string_view word)
    {
        if (word == "par" || word == "line" || word == "sect" || word == "page") {
            append(u'\n');
        } else if (word == "tab" || word == "cell" || word == "nestcell") {
            append(u'\t');
        } else if (word == "row" || word == "nestrow") {
            // Flushed first so the last cell's trailing tab is visible and can be removed, e.g.
            // a\cell b\cell\row gives a, tab, b and a newline.
            flushBytes();
            if (m_text.endsWith(u'\t')) {
                m_text.chop(1);
            }
            append(u'\n');
        } else {
            for (const Symbol& symbol : symbolWords) {
                if (symbol.word == word) {
                    append(symbol.character);
                    return;
                }
            }
        }
    }

    void selectFont(int font)
    {
        // In the font table \fN names the font being defined; elsewhere it selects the group's
        // font.
        if (state().inFontTable) {
            m_fontBeingDefined = font;
            return;
        }
        // Bytes buffered under the previous font are decoded before the code page can change.
        flushBytes();
        state().font = font;
    }

    void setDocumentCodePage(int codePage)
    {
        flushBytes();
        m_documentCodePage = codePage;
    }

    void unicodeCharacter(int value)
    {
        if (!state().skipsText) {
            // Values above 32767 are written as negative numbers.
            append(char16_t(static_cast<uint16_t>(value)));
        }
        m_pendingFallback = state().fallbackCount;
    }

    void character(unsigned char byte)
    {
        if (consumeFallback() || m_stack.empty()) {
            return;
        }
        // Plain text right after \* also marks the group as skipped.
        if (m_ignorableDestination) {
            m_ignorableDestination = false;
            state().skipsText = true;
        }
        if (state().skipsText) {
            return;
        }
        // Bytes below 0x80 are appended as they are; higher bytes are decoded through the active
        // code page.
        if (byte < 0x80) {
            append(char16_t(byte));
        } else {
            appendByte(static_cast<char>(byte));
        }
    }

    // Whether the character just read stands in for the preceding \uN and is to be dropped.
    bool consumeFallback()
    {
        if (m_pendingFallback == 0) {
            return false;
        }
        --m_pendingFallback;
        return true;
    }

    void append(char16_t character)
    {
        if (m_stack.empty() || state().skipsText) {
            return;
        }
        flushBytes();
        m_text.append(QChar(character));
    }

    // Bytes are collected until something else comes, because one character of a multi-byte code
    // page may be written as two \'hh escapes.
    void appendByte(char byte)
    {
        const int codePage = activeCodePage();
        // Consecutive bytes under one code page stay together, so a two-byte character written as
        // two \'hh escapes is decoded whole; a change of code page first decodes what was
        // gathered.
        if (!m_bytes.isEmpty() && codePage != m_bytesCodePage) {
            flushBytes();
        }
        m_bytesCodePage = codePage;
        m_bytes.append(byte);
    }

    void flushBytes()
    {
        if (m_bytes.isEmpty()) {
            return;
        }
        m_text.append(converter(m_bytesCodePage).decode(m_bytes));
        m_bytes.clear();
    }

    int activeCodePage() const
    {
        // The group's font, else the \deff font; then its recorded code page, else the document's,
        // e.g. \ansicpg1251 with no font entry gives 1251.
        const int font = m_stack.empty() || m_stack.back().font < 0 ? m_defaultFont : m_stack.back().font;
        return m_fontCodePages.value(font, m_documentCodePage);
    }

    Converter& converter(int codePage)
    {
        auto found = m_converters.find(codePage);
        if (found == m_converters.end()) {
            found = m_converters.emplace(codePage, std::make_unique<Converter>(codePage)).first;
        }
        return *found->second;
    }

    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    const QByteArray& m_data;
    qsizetype m_position = 0;
    bool m_finished = false;
    std::vector<GroupState> m_stack;
    qsizetype m_overflowDepth = 0;
    int m_pendingFallback = 0;
    bool m_ignorableDestination = false;
    int m_documentCodePage = windowsLatin1;
    int m_defaultFont = -1;
    // Font number last named by \fN inside the font table; \fcharset and \cpg attach to it.
    int m_fontBeingDefined = -1;
    QHash<int, int> m_fontCodePages;
    QString m_text;
    QByteArray m_bytes;
    int m_bytesCodePage = windowsLatin1;
    std::map<int, std::unique_ptr<Converter>> m_converters;
};

} // namespace

std::optional<QString> plainText(const QByteArray& document)
{
    // Anything not starting with {\rtf, including empty input, gives no text; e.g. {\rtf1\ansi ...
    // passes.
    if (!document.startsWith("{\\rtf")) {
        return std::nullopt;
    }
    return Parser(document).run();
}

} // namespace Platform::RtfReader

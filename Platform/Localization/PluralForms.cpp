/*
 * Resolves the plural arguments of a MessageFormat-style translation and leaves the printf
 * placeholders in place. choosePluralForms parses the pattern with icu::MessagePattern and walks
 * its parts with PluralReader. The reader copies literal text, picks one branch for each plural
 * argument from the locale's plural rules, and descends into that branch. Any construct it does
 * not handle makes it return false, and the whole pattern then goes through icu::MessageFormat in
 * pluralFormsByMessageFormat.
 */
#include "Platform/Localization/PluralForms.h"

#include "Platform/Localization/IcuString.h"

#include <memory>
#include <unicode/messagepattern.h>
#include <unicode/msgfmt.h>
#include <unicode/plurrule.h>
#include <vector>

namespace Platform {

namespace {

using Part = icu::MessagePattern::Part;

// Reads a parsed pattern as MessageFormat::format does, for text and plural arguments; fails on
// anything else (a simple or select argument, '#', an argument by name or one that is missing or
// not a number), which MessageFormat then reads.
class PluralReader
{
public:
    // The reader keeps references only, so it must not outlive the pattern, arguments or locale;
    // choosePluralForms uses it as a temporary.
    PluralReader(const icu::MessagePattern& pattern, const QList<FormatArgument>& arguments,
                 const Locale& locale)
        : m_pattern(pattern), m_arguments(arguments), m_locale(locale)
    {}

    // Appends the message that starts at the MSG_START part `start`.
    bool appendMessage(int32_t start, icu::UnicodeString& result)
    {
        const icu::UnicodeString& text = m_pattern.getPatternString();
        // previous marks the end of the last part consumed; everything between it and the next
        // part is literal text.
        int32_t previous = m_pattern.getPart(start).getLimit();
        for (int32_t index = start + 1;; ++index) {
            const Part& part = m_pattern.getPart(index);
            // Text up to the part is copied, then the part's own span is skipped, which is how
            // quoting apostrophes disappear.
            result.append(text, previous, part.getIndex() - previous);
            previous = part.getLimit();
            switch (part.getType()) {
            case UMSGPAT_PART_TYPE_MSG_LIMIT:
                return true;
            case UMSGPAT_PART_TYPE_REPLACE_NUMBER:
                // REPLACE_NUMBER is a '#' inside a plural branch. Writing it needs number
                // formatting, so MessageFormat takes over.
                return false;
            case UMSGPAT_PART_TYPE_ARG_START: {
                const int32_t limit = m_pattern.getLimitPartIndex(index);
                // Any argument that is not a plural argument, or a plural argument the reader
                // cannot resolve, sends the pattern to MessageFormat.
                if (part.getArgType() != UMSGPAT_ARG_TYPE_PLURAL || !appendPlural(index, result)) {
                    return false;
                }
                // The scan resumes after the argument's ARG_LIMIT part, and text copying restarts
                // at its end.
                index = limit;
                previous = m_pattern.getPart(limit).getLimit();
                break;
            }
            default:
                break; // quoting: the apostrophe is dropped
            }
        }
    }

private:
    // The plural argument whose ARG_START part is `start`: the branch PluralFormat::findSubMessage
    // chooses, an explicit value before the rules' keyword, the first "other" when no keyword
    // matches.
    bool appendPlural(int32_t start, icu::UnicodeString& result)
    {
        const Part& name = m_pattern.getPart(start + 1);
        // For an ARG_NUMBER part the value is the argument's number counted from 1, so {1} is
        // arguments[0]. A named argument fails the type check.
        const int32_t position = name.getValue();
        if (name.getType() != UMSGPAT_PART_TYPE_ARG_NUMBER || position < 1 || position > m_arguments.size() ||
            !m_arguments.at(position - 1).isNumber() || !rules()) {
            return false;
        }
        const auto number = static_cast<double>(m_arguments.at(position - 1).number());
        // The offset applies only to keyword selection; explicit values are compared with the raw
        // number. Example: with offset:1 and the number 2, "=1" does not match, and English rules
        // pick "one" for 1.
        const icu::UnicodeString keyword = m_rules->select(number - m_pattern.getPluralOffset(start + 2));
        const icu::UnicodeString other(u"other");
        int32_t chosen = 0;
        int32_t otherMessage = 0;
        const int32_t limit = m_pattern.getLimitPartIndex(start);
        for (int32_t index = start + 2; index < limit; ++index) {
            const Part& selector = m_pattern.getPart(index);
            if (selector.getType() != UMSGPAT_PART_TYPE_ARG_SELECTOR) {
                continue; // the offset's value, the part after the argument's number
            }
            // An explicit "=N" selector is followed by its numeric value part, then its message.
            if (Part::hasNumericValue(m_pattern.getPartType(index + 1))) {
                if (number == m_pattern.getNumericValue(m_pattern.getPart(index + 1))) {
                    return appendMessage(index + 2, result);
                }
                // The message of a non-matching explicit branch is skipped by jumping to its
                // MSG_LIMIT.
                index = m_pattern.getLimitPartIndex(index + 2);
                continue;
            }
            // Only the first branch matching the keyword is kept; later duplicates are ignored.
            if (chosen == 0 && m_pattern.partSubstringMatches(selector, keyword)) {
                chosen = index + 1;
            }
            if (otherMessage == 0 && m_pattern.partSubstringMatches(selector, other)) {
                otherMessage = index + 1;
            }
            index = m_pattern.getLimitPartIndex(index + 1);
        }
        // With no keyword match, the first "other" branch is used.
        return appendMessage(chosen != 0 ? chosen : otherMessage, result);
    }

    bool rules()
    {
        // The rules are loaded on the first plural argument and reused for the rest of this
        // reader. A failed load leaves the pointer null, so the next call tries again.
        if (!m_rules) {
            UErrorCode status = U_ZERO_ERROR;
            m_rules.reset(icu::PluralRules::forLocale(m_locale.icuLocale(), status));
            if (U_FAILURE(status)) {
                m_rules.reset();
            }
        }
        return m_rules != nullptr;
    }

    const icu::MessagePattern& m_pattern;
    const QList<FormatArgument>& m_arguments;
    const Locale& m_locale;
    std::unique_ptr<icu::PluralRules> m_rules;
};

} // namespace

std::optional<QString> choosePluralForms(const QString& pattern, const QList<FormatArgument>& arguments,
                                         const Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    // The quoting MessageFormat uses: an apostrophe quotes only before syntax characters.
    const icu::MessagePattern parsed(toUnicodeString(pattern), &parseError, status);
    if (U_SUCCESS(status)) {
        icu::UnicodeString result;
        // Part 0 is the MSG_START of the whole pattern.
        if (PluralReader(parsed, arguments, locale).appendMessage(0, result)) {
            return toQString(result);
        }
    }
    // Reached both when parsing fails and when the reader meets a construct it does not handle.
    return pluralFormsByMessageFormat(pattern, arguments, locale);
}

std::optional<QString> pluralFormsByMessageFormat(const QString& pattern,
                                                  const QList<FormatArgument>& arguments,
                                                  const Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    // A MessageFormat also formats numbers for '#' and simple arguments, which the reader above
    // does not do.
    const icu::MessageFormat format(toUnicodeString(pattern), locale.icuLocale(), parseError, status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    std::vector<icu::Formattable> values;
    values.reserve(arguments.size() + 1);
    // Filler at index 0 makes MessageFormat's {N} line up with arguments[N-1], as the reader's
    // numbering does.
    values.emplace_back(icu::UnicodeString()); // position 0 is unused: "%1$lld" is {1}
    for (const FormatArgument& argument : arguments) {
        if (argument.isNumber()) {
            // Numbers go in as int64, so plural selection and explicit values see the exact whole
            // number.
            values.emplace_back(static_cast<int64_t>(argument.number()));
        } else {
            values.emplace_back(toUnicodeString(argument.text()));
        }
    }
    icu::UnicodeString result;
    icu::FieldPosition ignored;
    // Text such as "%lld" has no braces, so it passes through unchanged for fillPlaceholders.
    format.format(values.data(), static_cast<int32_t>(values.size()), result, ignored, status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    return toQString(result);
}

} // namespace Platform

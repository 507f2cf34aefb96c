#include "Platform/Localization/Localizer.h"

#include "Platform/Localization/PlaceholderFormat.h"
#include "Platform/Localization/PluralForms.h"

#include <QHash>
#include <mutex>
#include <optional>

namespace Platform {

namespace {

// MessageFormat gives text without braces or doubled apostrophes back as it is (a lone apostrophe
// is literal there), so such a translation is used without building a formatter, which costs more
// than the rest of a lookup.
bool needsMessageFormat(const QString& pattern)
{
    return pattern.contains(u'{') || pattern.contains(u'}') || pattern.contains(u"''");
}

} // namespace

Localizer::Localizer(Locale locale, const QString& directory) : m_locale(std::move(locale))
{
    if (directory.isEmpty()) {
        return; // no folder set: "/<locale>.json" would be read from the root
    }
    QStringList identifiers = m_locale.lookupChain();
    if (!identifiers.contains(developmentLanguage)) {
        identifiers.append(developmentLanguage);
    }
    for (const QString& identifier : identifiers) {
        StringTable strings =
            StringTable::load(directory + QLatin1Char('/') + identifier + QStringLiteral(".json"));
        if (!strings.isEmpty()) {
            m_tables.append(Table{Locale(identifier), std::move(strings)});
        }
    }
}

std::shared_ptr<const Localizer> Localizer::shared(const Locale& locale)
{
    static std::mutex mutex;
    static QHash<QString, std::shared_ptr<const Localizer>> localizers;
    const std::lock_guard lock(mutex);
    std::shared_ptr<const Localizer>& localizer = localizers[locale.identifier()];
    if (!localizer) {
        localizer = std::make_shared<const Localizer>(locale, translationsDirectory());
    }
    return localizer;
}

QString Localizer::string(const QString& key, const QList<FormatArgument>& arguments) const
{
    for (const Table& table : m_tables) {
        const StringTable::Entry* entry = table.strings.find(key);
        if (entry == nullptr) {
            continue;
        }
        // Plural categories follow the grammar of the table's language; digits follow the user.
        const std::optional<QString> chosen =
            needsMessageFormat(entry->translation)
                ? choosePluralForms(entry->translation, arguments, table.locale)
                : entry->translation;
        if (chosen) {
            return fillPlaceholders(*chosen, arguments, m_locale);
        }
    }
    return fillPlaceholders(key, arguments, m_locale);
}

namespace {

std::mutex translationsDirectoryMutex;

QString& translationsDirectoryValue()
{
    static QString directory;
    return directory;
}

} // namespace

void setTranslationsDirectory(const QString& directory)
{
    const std::lock_guard lock(translationsDirectoryMutex);
    translationsDirectoryValue() = directory;
}

QString translationsDirectory()
{
    const std::lock_guard lock(translationsDirectoryMutex);
    return translationsDirectoryValue();
}

} // namespace Platform

#pragma once

#include "Platform/Localization/FormatArgument.h"
#include "Platform/Localization/Locale.h"
#include "Platform/Localization/StringTable.h"

#include <QList>
#include <QString>
#include <memory>

namespace Platform {

// Looks texts up by their English key in the string tables that serve one locale: the tables of
// the locale's lookup chain ("pt_BR", then "pt"), then the development language's table ("en"),
// as the platform falls back to the development localization. No entry: the key itself with its
// arguments filled in. Immutable once made, so one instance may be used from any thread.
class Localizer
{
public:
    static constexpr QLatin1String developmentLanguage{"en"};

    // Reads "<identifier>.json" for each identifier of the chain from directory; missing files are
    // skipped, and an empty directory reads none.
    Localizer(Locale locale, const QString& directory);

    // The shared localizer for locale over translationsDirectory(), made on first use.
    static std::shared_ptr<const Localizer> shared(const Locale& locale);

    const Locale& locale() const { return m_locale; }

    // The translation of key with its plural variants chosen and its placeholders filled.
    QString string(const QString& key, const QList<FormatArgument>& arguments = {}) const;

private:
    struct Table
    {
        Locale locale;
        StringTable strings;
    };

    Locale m_locale;
    QList<Table> m_tables;
};

// The folder of string tables that Localizer::shared reads. A program sets it once at start, before
// it looks up any text; unset, there are no tables and every text is its English key.
void setTranslationsDirectory(const QString& directory);
QString translationsDirectory();

} // namespace Platform

#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace Platform {

// One locale's string table, read from a JSON file a translator edits:
//
//   {
//     "locale": "de",
//     "strings": {
//       "Updated %@": {
//         "comment": "Widget freshness label followed by a localized relative time, ...",
//         "translation": "Aktualisiert %@"
//       },
//       "%lld due": {"translation": "{1, plural, one {%1$lld fällig} other {%1$lld fällig}}"}
//     }
//   }
//
// The key is the English text. A translation is an ICU MessageFormat pattern that selects by the
// plural category of argument N with "{N, plural, ...}" (arguments counted from 1, as in "%1$lld");
// the figures themselves are written with the printf-style placeholders of the key.
class StringTable
{
public:
    struct Entry
    {
        QString translation;
        QString comment;
    };

    StringTable() = default;

    // An unreadable or malformed file, or a malformed entry, contributes nothing: reading never
    // fails outwardly.
    static StringTable load(const QString& path);
    static StringTable fromJson(const QByteArray& json);

    // The locale the table was written for ("pt_BR"); empty when the file does not say.
    QString localeIdentifier() const { return m_locale; }

    const Entry* find(const QString& key) const;
    QStringList keys() const { return m_entries.keys(); }
    bool isEmpty() const { return m_entries.isEmpty(); }

private:
    QString m_locale;
    QHash<QString, Entry> m_entries;
};

} // namespace Platform

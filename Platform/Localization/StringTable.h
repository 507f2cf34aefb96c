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
// The file's name says which locale the table serves ("pt_BR.json"); "locale" is for the translator.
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

    const Entry* find(const QString& key) const;
    QStringList keys() const { return m_entries.keys(); }
    bool isEmpty() const { return m_entries.isEmpty(); }

private:
    QHash<QString, Entry> m_entries;
};

} // namespace Platform

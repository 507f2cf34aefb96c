// The work no reporting command of brenvo-widgets can avoid, done the plainest way, for the
// yardsticks: open the defaults suite read-only with SQLite, read widget.snapshot with one query,
// parse its JSON, format the age ("7 hours ago") with ICU's RelativeDateTimeFormatter and pick the
// due count's plural category with ICU's PluralRules, both in the current locale.
#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QtGlobal>
#include <cmath>
#include <ctime>
#include <memory>
#include <sqlite3.h>
#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/reldatefmt.h>
#include <unicode/unistr.h>

struct SnapshotFacts
{
    qint64 dueCount = 0;
    qint64 streak = 0;
    QString age;
    QString dueCategory;
};

inline QByteArray storedSnapshot()
{
    const QByteArray dataHome = qEnvironmentVariableIsEmpty("XDG_DATA_HOME")
                                    ? qgetenv("HOME") + "/.local/share"
                                    : qgetenv("XDG_DATA_HOME");
    const QByteArray path = dataHome + "/group-containers/group.com.orvantel.app/defaults.sqlite3";
    sqlite3* database = nullptr;
    QByteArray value;
    if (sqlite3_open_v2(path.constData(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database, "SELECT value FROM defaults WHERE key = 'widget.snapshot'", -1,
                               &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            value = QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, 0)),
                               sqlite3_column_bytes(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(database);
    return value;
}

inline SnapshotFacts snapshotFacts()
{
    const QJsonObject snapshot = QJsonDocument::fromJson(storedSnapshot()).object();
    SnapshotFacts facts;
    facts.dueCount = snapshot.value(QLatin1String("dueCount")).toInteger();
    facts.streak = snapshot.value(QLatin1String("streak")).toInteger();
    // updatedAt counts seconds from 2001-01-01.
    constexpr double referenceDate = 978'307'200;
    const double hours = std::floor(
        (double(std::time(nullptr)) - referenceDate - snapshot.value(QLatin1String("updatedAt")).toDouble()) /
        3600);

    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::getDefault();
    icu::RelativeDateTimeFormatter formatter(locale, status);
    icu::UnicodeString age;
    formatter.format(hours, UDAT_DIRECTION_LAST, UDAT_RELATIVE_HOURS, age, status);
    facts.age = QString::fromUtf16(reinterpret_cast<const char16_t*>(age.getBuffer()), age.length());

    const std::unique_ptr<icu::PluralRules> rules(icu::PluralRules::forLocale(locale, status));
    if (rules) {
        const icu::UnicodeString category = rules->select(static_cast<int32_t>(facts.dueCount));
        facts.dueCategory =
            QString::fromUtf16(reinterpret_cast<const char16_t*>(category.getBuffer()), category.length());
    }
    return facts;
}

/*
 * Tests loadSnapshot, which reads a data value under snapshotDefaultsKey from the app-group
 * defaults suite and decodes it into a WidgetSnapshot. One test injects a reader to record which
 * suite and key are asked for. Another writes values of several types into the real shared
 * defaults and expects a snapshot only from readable data bytes. The last makes the suite
 * impossible to open.
 */
#include "BrenvoWidgets/Snapshot/LoadSnapshot.h"

#include "Platform/Defaults/UserDefaults.h"
#include "tests/BrenvoWidgets/WidgetPrinters.h"
#include "tests/Support/ScopedEnvironment.h"
#include "tests/Support/TestEnvironment.h"

#include <QFile>
#include <QJsonArray>
#include <gtest/gtest.h>
#include <vector>

namespace BrenvoWidgets {
namespace {

// The record each test here expects to decode to WidgetSnapshot(1, 3, 2, {0, 5}, 86400.5).
const QByteArray validRecord =
    R"({"schemaVersion":1,"dueCount":3,"streak":2,"heatCounts":[0,5],"updatedAt":86400.5})";

TEST(LoadSnapshot, readsTheSnapshotKeyOfTheAppGroup)
{
    QStringList asked;
    // Records each suite and key in the order asked, then answers with the valid record.
    const auto reader = [&](const QString& suite, const QString& key) -> std::optional<QByteArray> {
        asked << suite << key;
        return validRecord;
    };
    EXPECT_EQ(loadSnapshot(reader), WidgetSnapshot(1, 3, 2, {0, 5}, Platform::Date{86400.5}));
    EXPECT_EQ(asked,
              (QStringList{QStringLiteral("group.com.orvantel.app"), QStringLiteral("widget.snapshot")}));
    // A reader that finds nothing makes loadSnapshot yield nothing.
    EXPECT_EQ(loadSnapshot([](const QString&, const QString&) { return std::nullopt; }), std::nullopt);
}

struct StoredRow
{
    const char* name;
    std::optional<Platform::DefaultsValue> stored;
    std::optional<WidgetSnapshot> loaded;
};

TEST(LoadSnapshot, takesOnlyAReadableDataValueFromTheSharedDefaults)
{
    // Only a data value can decode: the same JSON stored as text, a dictionary or a number yields
    // nothing, as do empty bytes, foreign bytes and schemaVersion 2. A record without
    // schemaVersion reads as version 0.
    const std::vector<StoredRow> rows = {
        {"record", validRecord, WidgetSnapshot(1, 3, 2, {0, 5}, Platform::Date{86400.5})},
        {"recordWithoutVersion", QByteArray(R"({"dueCount":1,"streak":0,"heatCounts":[],"updatedAt":0})"),
         WidgetSnapshot(0, 1, 0, {}, Platform::Date{0})},
        {"noValue", std::nullopt, std::nullopt},
        {"recordAsText", QString::fromUtf8(validRecord), std::nullopt},
        {"recordAsDictionary", QJsonObject{{QStringLiteral("dueCount"), 1}}, std::nullopt},
        {"number", qint64{1}, std::nullopt},
        {"foreignBytes", QByteArray("\x89PNG\r\n\x1a\n\0\0", 10), std::nullopt},
        {"emptyData", QByteArray(), std::nullopt},
        {"futureVersion",
         QByteArray(R"({"schemaVersion":2,"dueCount":1,"streak":0,"heatCounts":[],"updatedAt":0})"),
         std::nullopt},
    };
    // Opens the same suite loadSnapshot reads, so what is set here is what it sees; the rows share
    // this suite, and each row first sets or removes the key.
    std::optional<Platform::UserDefaults> defaults = Platform::UserDefaults::open(appGroupIdentifier);
    ASSERT_TRUE(defaults);
    for (const StoredRow& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.stored) {
            defaults->set(snapshotDefaultsKey, *row.stored);
        } else {
            defaults->remove(snapshotDefaultsKey);
        }
        EXPECT_EQ(loadSnapshot(), row.loaded);
    }
}

TEST(LoadSnapshot, anUnopenableSuiteYieldsNothing)
{
    // A file where the data folder should be: the group container cannot be made.
    const QString blocked = Testing::sandboxDirectory() + QStringLiteral("/not-a-folder");
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // XDG_DATA_HOME points at a plain file while this object lives, so both the direct read and
    // loadSnapshot must end in nothing.
    const Testing::ScopedEnvironment environment{{"XDG_DATA_HOME", blocked}};
    EXPECT_EQ(readDefaultsData(appGroupIdentifier, snapshotDefaultsKey), std::nullopt);
    EXPECT_EQ(loadSnapshot(), std::nullopt);
}

} // namespace
} // namespace BrenvoWidgets

/*
 * Checks readXmlPropertyList, which parses XML property list text into a QVariant, for each value
 * type and for input that is not exactly one well-formed value.
 */
#include "Platform/Formats/PropertyList.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace Platform;
using namespace Qt::StringLiterals;

namespace {

TEST(PropertyList, ReadsEveryValueType)
{
    // Covers entities in strings, base64 data with whitespace around it, a UTC date, and dicts and
    // arrays nested inside each other, including an empty array.
    const auto value = readXmlPropertyList(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>string</key><string>Grüße &amp; &lt;tags&gt;</string>
  <key>integer</key><integer>-42</integer>
  <key>real</key><real>2.5</real>
  <key>yes</key><true/>
  <key>no</key><false/>
  <key>data</key><data>
    JVBERi0=
  </data>
  <key>date</key><date>2024-05-01T12:00:00Z</date>
  <key>nested</key><dict><key>list</key><array><string>a</string><array/></array></dict>
</dict>
</plist>)");

    ASSERT_TRUE(value.has_value());
    // Integers come back as qint64, data as QByteArray, dates as UTC QDateTime and dicts as
    // QVariantMap.
    const QVariantMap expected = {
        {u"string"_s, u"Grüße & <tags>"_s},
        {u"integer"_s, qint64{-42}},
        {u"real"_s, 2.5},
        {u"yes"_s, true},
        {u"no"_s, false},
        {u"data"_s, QByteArray("%PDF-")},
        {u"date"_s, QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC)},
        {u"nested"_s, QVariantMap{{u"list"_s, QVariantList{u"a"_s, QVariantList{}}}}},
    };
    EXPECT_EQ(value->toMap(), expected);
}

TEST(PropertyList, RejectsWhatIsNotOneWellFormedValue)
{
    // Rejected in turn: empty text, an empty plist, two top-level values, bad integer, base64 or
    // date text, a dict value with no key, mismatched tags and a wrong root element.
    for (const char* text :
         {"", "<plist></plist>", "<plist><string>a</string><string>b</string></plist>",
          "<plist><integer>x</integer></plist>", "<plist><data>!!</data></plist>",
          "<plist><date>yesterday</date></plist>", "<plist><dict><string>a</string></dict></plist>",
          "<plist><array><string>a</array></plist>", "<other><string>a</string></other>"}) {
        EXPECT_FALSE(readXmlPropertyList(text).has_value()) << text;
    }
}

} // namespace

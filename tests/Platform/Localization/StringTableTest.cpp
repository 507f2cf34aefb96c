/*
 * Checks how StringTable::fromJson treats its input. Inside a well-formed document, each entry is
 * judged on its own: it is kept or skipped, and a bad optional field is dropped without losing the
 * entry. Any syntax error anywhere in the document gives an empty table, even in fields the table
 * never reads.
 */
#include "Platform/Localization/StringTable.h"

#include <gtest/gtest.h>

using Platform::StringTable;
using namespace Qt::StringLiterals;

namespace {

TEST(StringTable, ReadsEachWellFormedEntryAndSkipsTheRest)
{
    // Of six entries, three survive: a numeric translation, a missing translation and a value that
    // is not an object are each skipped, while a non-string comment only empties the comment.
    const StringTable table = StringTable::fromJson(R"({
        "locale": "de",
        "strings": {
            "Updated %@": {"comment": "Freshness label", "translation": "Aktualisiert %@"},
            "%lld due": {"translation": "{1, plural, one {%1$lld fällig} other {%1$lld fällig}}"},
            "No comment": {"translation": "Ohne", "comment": 7},
            "Not a string": {"translation": 3},
            "No translation": {"comment": "none"},
            "Not an object": "Zeichenkette"
        }
    })"_ba);
    // The three kept keys are "Updated %@", "%lld due" and "No comment".
    EXPECT_EQ(table.keys().size(), 3);
    ASSERT_NE(table.find(u"Updated %@"_s), nullptr);
    EXPECT_EQ(table.find(u"Updated %@"_s)->translation, u"Aktualisiert %@"_s);
    EXPECT_EQ(table.find(u"Updated %@"_s)->comment, u"Freshness label"_s);
    ASSERT_NE(table.find(u"%lld due"_s), nullptr);
    EXPECT_EQ(table.find(u"%lld due"_s)->translation,
              u"{1, plural, one {%1$lld fällig} other {%1$lld fällig}}"_s);
    ASSERT_NE(table.find(u"No comment"_s), nullptr);
    // The numeric comment becomes an empty QString, not the text "7".
    EXPECT_EQ(table.find(u"No comment"_s)->comment, QString());
}

TEST(StringTable, AMalformedFileContributesNothing)
{
    struct Row
    {
        const char* name;
        QByteArray json;
    };
    // Several rows break only fields the table ignores, such as an invalid atom in "locale" or the
    // leading-zero number 01 in an unknown "tags" array; even so, the entries parsed before the
    // error must be discarded.
    for (const Row& row : {
             Row{"empty", ""_ba},
             Row{"truncated", R"({"strings": {"A": {"translation": "B"})"_ba},
             Row{"array", R"([{"strings": {"A": {"translation": "B"}}}])"_ba},
             Row{"stringsNotAnObject", R"({"strings": [{"translation": "B"}]})"_ba},
             Row{"noStrings", R"({"A": {"translation": "B"}})"_ba},
             Row{"trailingGarbage", R"({"strings": {"A": {"translation": "B"}}} x)"_ba},
             Row{"unclosedString", R"({"strings": {"A": {"translation": "B}}})"_ba},
             Row{"badKey", R"({"strings": {"A": {"translation": "B"}, 7: {"translation": "C"}}})"_ba},
             Row{"missingComma", R"({"strings": {"A": {"translation": "B"} "C": {"translation": "D"}}})"_ba},
             Row{"badAtomInAComment", R"({"strings": {"A": {"translation": "B", "comment": tru}}})"_ba},
             Row{"badAtomElsewhere", R"({"locale": nul, "strings": {"A": {"translation": "B"}}})"_ba},
             Row{"badNumberInAnArray", R"({"strings": {"A": {"translation": "B"}}, "tags": [1, 01]})"_ba},
         }) {
        SCOPED_TRACE(row.name);
        // isEmpty is the only check, so a row passes only if no entry at all was kept.
        EXPECT_TRUE(StringTable::fromJson(row.json).isEmpty());
    }
}

} // namespace

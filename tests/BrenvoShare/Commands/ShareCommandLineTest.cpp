/*
 * Tests for the share command line: parseShareArguments turns an argument list into a
 * ShareArguments (mode, ordered attachments, content text, items manifest, clipboard source, json
 * flag), or throws a UsageError carrying one fixed sentence. extensionItems then turns parsed
 * arguments into extension items whose attachments carry registered type identifiers. The
 * extensionItems tests pass a sandbox folder holding the test's files, a callback that supplies
 * standard input, and, in one case, file operations made to fail.
 */
#include "BrenvoShare/Commands/ShareCommandLine.h"

#include "Platform/Items/TypeIdentifier.h"
#include "tests/Support/FaultyFileOperations.h"
#include "tests/Support/QtPrinters.h"
#include "tests/Support/RowName.h"
#include "tests/Support/TestEnvironment.h"
#include "tests/Support/TestFiles.h"

#include <QDir>
#include <gtest/gtest.h>

namespace BrenvoShare {
namespace {

using Kind = ShareArguments::Attachment::Kind;

// Turns UTF-8 C strings into a QStringList, so each argument row can be written as a brace list of
// literals.
QStringList list(std::initializer_list<const char*> arguments)
{
    QStringList result;
    for (const char* argument : arguments) {
        result.append(QString::fromUtf8(argument));
    }
    return result;
}

TEST(ShareCommandLineTest, AttachmentsKeepTheirOrder)
{
    // Traced: --print-draft sets the mode and adds no attachment; --rtf=notes.rtf is the inline
    // form of --rtf; "-" and a URL stay plain ITEMs; --text=-x keeps an inline value that starts
    // with a dash as text; after "--", even "--add" is an ITEM and not the mode.
    const ShareArguments parsed = parseShareArguments(
        list({"paper.pdf", "--text", "first", "--print-draft", "--rtf=notes.rtf", "-", "https://example.com",
              "--content-text", "about", "--text=-x", "--", "--add"}));
    EXPECT_EQ(parsed.mode, ShareMode::PrintDraft);
    EXPECT_EQ(parsed.contentText, QStringLiteral("about"));
    const QList<ShareArguments::Attachment> expected{{Kind::Item, QStringLiteral("paper.pdf")},
                                                     {Kind::Text, QStringLiteral("first")},
                                                     {Kind::Rtf, QStringLiteral("notes.rtf")},
                                                     {Kind::Item, QStringLiteral("-")},
                                                     {Kind::Item, QStringLiteral("https://example.com")},
                                                     {Kind::Text, QStringLiteral("-x")},
                                                     {Kind::Item, QStringLiteral("--add")}};
    // Seven attachments in command-line order, with texts and RTFs interleaved among items rather
    // than grouped by kind; --content-text is kept apart and never becomes an attachment.
    EXPECT_EQ(parsed.attachments, expected);
}

TEST(ShareCommandLineTest, Modes)
{
    // An empty argument list is the Panel mode and is not refused, unlike --add or --print-draft
    // given alone.
    EXPECT_EQ(parseShareArguments({}).mode, ShareMode::Panel);
    const ShareArguments add = parseShareArguments(list({"--add", "--json", "--items", "m.json"}));
    EXPECT_EQ(add.mode, ShareMode::Add);
    EXPECT_TRUE(add.json);
    EXPECT_EQ(add.itemsManifest, QStringLiteral("m.json"));
    EXPECT_EQ(parseShareArguments(list({"--add", "--content-text", "Notes"})).contentText,
              QStringLiteral("Notes"))
        << "content text alone is something to share";
    // --selection is accepted alongside --add and is recorded as the clipboard source.
    EXPECT_EQ(parseShareArguments(list({"--add", "--selection"})).clipboard, ClipboardSource::Selection);
    EXPECT_EQ(parseShareArguments(list({"--clipboard"})).clipboard, ClipboardSource::Clipboard);
}

// The sentence expected from both the addWithNothing row and the printDraftWithNothing row.
constexpr char nothingToShare[] =
    "Give something to share: an ITEM, --text, --rtf, --items, --content-text, --clipboard or "
    "--selection.";

// One refused command line: name labels the instantiated test through RowName, and message is the
// exact UsageError text expected.
struct UsageRow
{
    const char* name;
    QStringList arguments;
    const char* message;
};

class ShareUsageErrorTest : public ::testing::TestWithParam<UsageRow>
{};

TEST_P(ShareUsageErrorTest, IsRefusedWithASentence)
{
    try {
        parseShareArguments(GetParam().arguments);
        // Reached only when parsing did not throw; ADD_FAILURE records the failure without
        // aborting the test.
        ADD_FAILURE() << "accepted";
    } catch (const UsageError& error) {
        EXPECT_EQ(error.message(), QString::fromUtf8(GetParam().message));
    }
}

// The rows show that --content-text=b counts the same as the spaced form, that "--" alone still
// leaves nothing to share, and that a second "-" is refused even with another option between the
// two.
INSTANTIATE_TEST_SUITE_P(
    Rows, ShareUsageErrorTest,
    ::testing::Values(UsageRow{"twoModes", list({"--add", "--print-draft"}),
                               "Give at most one of --add and --print-draft."},
                      UsageRow{"missingValue", list({"a.pdf", "--text"}), "The option --text needs a value."},
                      UsageRow{"unknownOption", list({"--bogus"}), "Unknown option --bogus."},
                      UsageRow{"valueForFlag", list({"--json=yes"}), "The option --json takes no value."},
                      UsageRow{"jsonWithoutAdd", list({"--json", "a.pdf"}),
                               "--json can be given only with --add."},
                      UsageRow{"jsonWithPrintDraft", list({"--print-draft", "--json"}),
                               "--json can be given only with --add."},
                      UsageRow{"contentTextTwice", list({"--content-text", "a", "--content-text=b"}),
                               "Give --content-text at most once."},
                      UsageRow{"manifestWithItems", list({"--items", "m.json", "a.pdf"}),
                               "--items cannot be combined with ITEMs, --text, --rtf or --content-text."},
                      UsageRow{"manifestWithContentText", list({"--content-text", "a", "--items", "m.json"}),
                               "--items cannot be combined with ITEMs, --text, --rtf or --content-text."},
                      UsageRow{"addWithNothing", list({"--add", "--json"}), nothingToShare},
                      UsageRow{"printDraftWithNothing", list({"--print-draft", "--"}), nothingToShare},
                      UsageRow{"clipboardAndSelection", list({"--clipboard", "--selection"}),
                               "Give at most one of --clipboard and --selection."},
                      UsageRow{"clipboardWithItems", list({"--clipboard", "a.pdf"}),
                               "--clipboard and --selection cannot be combined with ITEMs, --text, --rtf, "
                               "--content-text or --items."},
                      UsageRow{"selectionWithManifest", list({"--items", "m.json", "--selection"}),
                               "--clipboard and --selection cannot be combined with ITEMs, --text, --rtf, "
                               "--content-text or --items."},
                      UsageRow{"standardInputTwice", list({"-", "--text", "t", "-"}),
                               "Standard input (-) can be read only once."}),
    Testing::RowName());

TEST(ShareCommandLineTest, ExtensionItemsFromArguments)
{
    const QString folder = Testing::sandboxDirectory();
    Testing::writeFile(folder + QStringLiteral("/notes.rtf"), "{\\rtf1 Notes}");
    // Counts calls of the standard-input callback, so the test can check that "-" is read exactly
    // once.
    int reads = 0;
    const auto items = extensionItems(
        parseShareArguments(list({"--content-text", "about", "missing.pdf", "-", "https://example.com",
                                  "file:///tmp/x.txt", "--rtf", "notes.rtf", "--rtf", "gone.rtf"})),
        folder, [&] {
            ++reads;
            return QByteArray("from standard input");
        });
    // All the arguments become one extension item, whose contentText comes from --content-text
    // rather than from an attachment.
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].contentText, QStringLiteral("about"));
    EXPECT_EQ(reads, 1);
    const auto& attachments = items[0].attachments;
    // Six attachments for six arguments, in order: missing.pdf, "-", the https URL, the file URL,
    // notes.rtf, and gone.rtf.
    ASSERT_EQ(attachments.size(), 6);
    using Platform::TypeIdentifier;
    // A path that does not exist is still typed by its extension and offered with a file URL as
    // well.
    const QList<TypeIdentifier> pathTypes{TypeIdentifier::pdf(), TypeIdentifier::fileURL()};
    EXPECT_EQ(attachments[0]->registeredTypes(), pathTypes);
    EXPECT_EQ(attachments[1]->registeredTypes(), QList<TypeIdentifier>{TypeIdentifier::utf8PlainText()});
    EXPECT_EQ(attachments[2]->registeredTypes(), QList<TypeIdentifier>{TypeIdentifier::url()});
    EXPECT_EQ(attachments[3]->registeredTypes(),
              (QList<TypeIdentifier>{TypeIdentifier(QStringLiteral("public.plain-text")),
                                     TypeIdentifier::fileURL()}));
    // notes.rtf, which exists in the folder, registers only the RTF type, unlike gone.rtf below.
    EXPECT_EQ(attachments[4]->registeredTypes(), QList<TypeIdentifier>{TypeIdentifier::rtf()});
    // Missing: offered as a file, so that it is turned away by name.
    EXPECT_EQ(attachments[5]->registeredTypes(),
              (QList<TypeIdentifier>{TypeIdentifier::rtf(), TypeIdentifier::fileURL()}));
}

TEST(ShareCommandLineTest, ManifestThatCannotBeReadIsAUsageErrorNamingIt)
{
    const QString folder = Testing::sandboxDirectory();
    Testing::writeFile(folder + QStringLiteral("/m.json"), R"({"items": []})");
    Testing::FaultyFileOperations files;
    // With reset(1) the log records one failed "readStream!" entry and the call throws; after
    // reset(0) the same call goes through.
    files.reset(1);
    // The manifest is read from a file, so this callback supplies no data.
    const auto noInput = [] { return QByteArray(); };

    try {
        extensionItems(parseShareArguments(list({"--items", "m.json"})), folder, noInput, files);
        FAIL() << "no error";
    } catch (const UsageError& error) {
        // The message names the manifest as it was given (m.json, not its full path), followed by
        // the system's error text.
        EXPECT_EQ(error.message(),
                  QStringLiteral("The items manifest m.json cannot be read: Input/output error."));
    }
    EXPECT_EQ(files.log(), QStringList{QStringLiteral("readStream!")});
    files.reset(0);
    // A readable manifest with an empty items array gives no extension items at all, rather than a
    // UsageError.
    EXPECT_TRUE(
        extensionItems(parseShareArguments(list({"--items", "m.json"})), folder, noInput, files).isEmpty());
}

} // namespace
} // namespace BrenvoShare

/*
 * Sends each link row through every entry point: a command-line argument, or a one-item manifest
 * whose public.url representation carries the link as a url, as text or as base64 bytes. The items
 * go to ShareDraftLoader, whose asynchronous result is awaited on the main loop. A kept link must
 * then appear unchanged in the draft, in composeText and in a ShareComposeView given the draft.
 * Any other link must leave draft.link empty.
 */
#include "BrenvoShare/Intake/ShareDraftLoader.h"
#include "BrenvoShare/Panel/ShareComposeView.h"
#include "Platform/Items/ExtensionItemsFromCommandLine.h"
#include "Platform/Items/ExtensionItemsFromManifest.h"
#include "tests/Support/MainLoop.h"
#include "tests/Support/QtPrinters.h"
#include "tests/Support/RowName.h"
#include "tests/Support/TestEnvironment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace BrenvoShare {
namespace {

using Platform::ExtensionItem;

// A link as it may arrive: `kept` when it is an http(s) URL as written, which the draft then
// holds character for character; otherwise nothing is taken from it.
struct LinkRow
{
    const char* name;
    QString text;
    bool isUrl; // a URL as written, whatever its scheme
    // Whether draft.link must equal text. Only http and https rows are kept, so script, mail and
    // fileTransfer are URLs that are still dropped.
    bool kept;
};

// Rows with isUrl false must also make a manifest url throw. For example, spaceInPath reads as a
// URL nowhere, while veryLong adds 100000 letters to its path and must still come back whole.
const LinkRow linkRows[] = {
    {"upperCaseSchemeAndHost", QStringLiteral("HTTPS://Example.COM/Path"), true, true},
    {"escapesOfUnreservedCharacters", QStringLiteral("http://example.com/%7Euser?q=%41#Frag"), true, true},
    {"internationalHostAndPath", QString::fromUtf16(u"https://b\u00FCcher.example/\u00C4pfel"), true, true},
    {"punycodeHost", QStringLiteral("https://xn--bcher-kva.example/"), true, true},
    {"addressPortAndCredentials", QStringLiteral("http://user:secret@[::1]:8080/x"), true, true},
    {"rightToLeftOverride", QString::fromUtf16(u"https://example.com/\u202Egnp.exe"), true, true},
    {"veryLong", QStringLiteral("https://example.com/") + QString(100000, u'a'), true, true},
    {"schemeOnly", QStringLiteral("https:"), true, true},
    {"spaceInPath", QStringLiteral("https://example.com/a b"), false, false},
    {"lineBreakInPath", QStringLiteral("https://example.com/a\nsecond line"), false, false},
    {"tabAtEnd", QStringLiteral("https://example.com/\t"), false, false},
    {"surroundingSpaces", QStringLiteral(" https://example.com/ "), false, false},
    {"nulCharacter", QStringLiteral("https://example.com/a") + QChar(0) + u'b', false, false},
    {"markup", QStringLiteral("https://example.com/<script>alert(1)</script>"), false, false},
    {"strayPercent", QStringLiteral("https://example.com/%zz"), false, false},
    {"spaceInHost", QStringLiteral("https://exa mple.com/"), false, false},
    {"portOutOfRange", QStringLiteral("https://example.com:99999/"), false, false},
    {"backslashes", QStringLiteral("https:\\\\example.com\\x"), false, false},
    {"script", QStringLiteral("javascript:alert(1)"), true, false},
    {"mail", QStringLiteral("mailto:someone@example.com"), true, false},
    {"fileTransfer", QStringLiteral("ftp://example.com/notes.pdf"), true, false},
};

// The ways a link enters a share: typed on the command line, or a manifest's public.url
// representation as a URL item, a string item or bytes.
enum class EntryPoint { argument, manifestUrl, manifestText, manifestBytes };

// Builds the items one entry point would produce for link, using the platform's own parsers rooted
// at the test sandbox.
QList<ExtensionItem> itemsFor(EntryPoint entry, const QString& link)
{
    if (entry == EntryPoint::argument) {
        // One item holding only the attachment that the command line would make from this
        // argument.
        return {ExtensionItem{std::nullopt,
                              {Platform::ExtensionItemsFromCommandLine::attachmentForArgument(
                                  link, Testing::sandboxDirectory())}}};
    }
    QJsonObject representation{{QStringLiteral("type"), QStringLiteral("public.url")}};
    if (entry == EntryPoint::manifestUrl) {
        representation.insert(QStringLiteral("url"), link);
    } else if (entry == EntryPoint::manifestText) {
        representation.insert(QStringLiteral("text"), link);
    } else {
        // The bytes are the link's UTF-8, base64-encoded and stored as Latin-1 text, so non-ASCII
        // rows such as internationalHostAndPath travel as raw bytes.
        representation.insert(QStringLiteral("base64"), QString::fromLatin1(link.toUtf8().toBase64()));
    }
    // Wraps the representation as manifest, items, attachments and representations, with one entry
    // at each level.
    const QJsonObject attachment{{QStringLiteral("representations"), QJsonArray{representation}}};
    const QJsonObject item{{QStringLiteral("attachments"), QJsonArray{attachment}}};
    const QJsonObject manifest{{QStringLiteral("items"), QJsonArray{item}}};
    // May throw Platform::ManifestError, which the test expects for a non-URL placed in url.
    return Platform::extensionItemsFromManifest(QJsonDocument(manifest).toJson(),
                                                Testing::sandboxDirectory());
}

// Starts the loader and spins the main loop until its callback fills delivered. If the callback
// never comes, the expectation fails and an empty ShareDraft is returned.
ShareDraft loadDraft(const QList<ExtensionItem>& items)
{
    std::optional<ShareDraft> delivered;
    // The loader lives until loadDraft returns, which is after the wait, so it exists while its
    // callback writes to delivered by reference.
    const auto loader = ShareDraftLoader::create();
    loader->load(items, [&](const ShareDraft& draft) { delivered = draft; });
    EXPECT_TRUE(Testing::runMainLoopUntil([&] { return delivered.has_value(); }));
    return delivered.value_or(ShareDraft{});
}

class SharedLinkTest : public ::testing::TestWithParam<LinkRow>
{};

// From every entry point to the text the panel would store: the link is the text shared, or
// nothing. A manifest refuses a "url" that is not a URL as written.
TEST_P(SharedLinkTest, KeptAsSharedOrNotTaken)
{
    const LinkRow& row = GetParam();
    for (EntryPoint entry : {EntryPoint::argument, EntryPoint::manifestUrl, EntryPoint::manifestText,
                             EntryPoint::manifestBytes}) {
        SCOPED_TRACE(static_cast<int>(entry));
        // A manifest's url field is checked when the manifest is parsed, so a non-URL there fails
        // before any draft exists.
        if (entry == EntryPoint::manifestUrl && !row.isUrl) {
            EXPECT_THROW(itemsFor(entry, row.text), Platform::ManifestError);
            continue;
        }
        const ShareDraft draft = loadDraft(itemsFor(entry, row.text));
        // A dropped link leaves the draft without one, whichever entry point carried it.
        if (!row.kept) {
            EXPECT_EQ(draft.link, std::nullopt);
            continue;
        }
        // ASSERT ends the test on a mismatch, so the compose checks below only run on a draft that
        // holds the exact text.
        ASSERT_EQ(draft.link, row.text);
        // The same text must survive composeText and a view that applied the draft, character for
        // character, including the right-to-left override and the 100000-letter path.
        EXPECT_EQ(composeText(draft), row.text);
        ShareComposeView view;
        view.applyDraft(draft);
        EXPECT_EQ(view.text(), row.text);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, SharedLinkTest, ::testing::ValuesIn(linkRows), Testing::RowName());

} // namespace
} // namespace BrenvoShare

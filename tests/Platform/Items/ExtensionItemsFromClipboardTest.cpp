/*
 * Checks extensionItemForClipboard, which turns clipboard offers, each a MIME type with its bytes,
 * into an ExtensionItem whose attachments carry type identifiers, plus the byte encoding of offer
 * lists. Each table row gives the offers, the identifiers expected for each attachment in order,
 * and the content text expected, if any.
 */
#include "Platform/Items/ExtensionItemsFromClipboard.h"

#include "Platform/Items/TypeIdentifier.h"
#include "tests/Support/QtPrinters.h"
#include "tests/Support/RowName.h"
#include "tests/Support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

namespace Platform {
namespace {

// Raw UTF-16 code units in host byte order, two bytes per unit, as a url offer may carry them.
QByteArray utf16(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// The identifiers of each attachment's representations, in order.
QList<QStringList> representations(const ExtensionItem& item)
{
    // One list per attachment, in attachment order, each holding that attachment's identifiers in
    // the order it registered them.
    QList<QStringList> result;
    for (const auto& attachment : item.attachments) {
        QStringList types;
        for (const TypeIdentifier& type : attachment->registeredTypes()) {
            types.append(type.identifier());
        }
        result.append(types);
    }
    return result;
}

struct ClipboardRow
{
    const char* name;
    QList<ClipboardOffer> offers;
    QList<QStringList> representations;
    std::optional<QString> contentText;
};

class ExtensionItemsFromClipboardTest : public ::testing::TestWithParam<ClipboardRow>
{};

TEST_P(ExtensionItemsFromClipboardTest, OffersBecomeRepresentations)
{
    const ExtensionItem item = extensionItemForClipboard(GetParam().offers);
    EXPECT_EQ(representations(item), GetParam().representations);
    EXPECT_EQ(item.contentText, GetParam().contentText);
}

// Short names for identifiers used across rows: text is a MIME type of an offer, the rest are
// identifiers expected on attachments.
const QString text = QStringLiteral("text/plain");
const QString link = QStringLiteral("public.url");
const QString utf8 = QStringLiteral("public.utf8-plain-text");
const QString rtf = QStringLiteral("public.rtf");

// In uriListEntries the comment line and the mailto entry are skipped, the file URL gives a PDF
// attachment that also carries a file URL, the web link a URL attachment, and the plain text
// repeating them adds nothing. In the url rows the first line is the link and a second line
// becomes contentText, in UTF-16 or UTF-8. Rich text and its plain text form one attachment with
// plain text first. A source URL alone or an image alone gives no attachment.
INSTANTIATE_TEST_SUITE_P(
    Rows, ExtensionItemsFromClipboardTest,
    ::testing::Values(
        ClipboardRow{"nothing", {}, {}, std::nullopt},
        // A file manager's copy: the uri-list names the files, its text the same paths again.
        ClipboardRow{"uriListEntries",
                     {{QStringLiteral("text/uri-list"),
                       "# comment\r\nfile:///nowhere/Paper.pdf\r\nhttps://example.com/a\r\nmailto:a@b.c\r\n"},
                      {text, "/nowhere/Paper.pdf\nhttps://example.com/a"}},
                     {{QStringLiteral("com.adobe.pdf"), QStringLiteral("public.file-url")}, {link}},
                     std::nullopt},
        // Nothing in the uri-list is a file or a web link: the text stands.
        ClipboardRow{"uriListWithoutUsableEntries",
                     {{QStringLiteral("text/uri-list"), "mailto:a@b.c\n"}, {text, "mailto:a@b.c"}},
                     {{utf8}},
                     std::nullopt},
        ClipboardRow{
            "mozUrlInUtf16",
            {{QStringLiteral("text/x-moz-url"), utf16(QStringLiteral("https://example.com/a\nAn article"))},
             {text, "https://example.com/a"}},
            {{link, utf8}},
            QStringLiteral("An article")},
        ClipboardRow{"mozUrlInUtf8WithoutTitle",
                     {{QStringLiteral("text/x-moz-url"), "https://example.com/a\n"}},
                     {{link}},
                     std::nullopt},
        ClipboardRow{"richTextWithItsPlainText",
                     {{QStringLiteral("text/rtf"), "{\\rtf1 Words}"}, {text, "Words"}},
                     {{utf8, rtf}},
                     std::nullopt},
        // Chromium names the page a copy came from: that never stands in for the copied text.
        ClipboardRow{
            "chromiumSourceUrl",
            {{text, "copied words"}, {QStringLiteral("chromium/x-source-url"), "https://example.com/page"}},
            {{utf8}},
            std::nullopt},
        ClipboardRow{"sourceUrlAlone",
                     {{QStringLiteral("chromium/x-source-url"), "https://example.com/page"}},
                     {},
                     std::nullopt},
        ClipboardRow{"imageAlone", {{QStringLiteral("image/png"), "\x89PNG"}}, {}, std::nullopt}),
    Testing::RowName());

// Encoding then decoding returns the same list, embedded NUL and empty data included, and an
// encoded empty list decodes to an empty list; bytes cut short, with a byte added, or empty give
// nullopt.
TEST(ClipboardOfferTest, EncodedOffersComeBackWhole)
{
    const QList<ClipboardOffer> offers{{QStringLiteral("text/plain"), QByteArray("a\0b", 3)},
                                       {QStringLiteral("text/uri-list"), {}}};
    const QByteArray bytes = encodeClipboardOffers(offers);
    EXPECT_EQ(decodeClipboardOffers(bytes), offers);
    EXPECT_EQ(decodeClipboardOffers(encodeClipboardOffers({})), QList<ClipboardOffer>());
    EXPECT_EQ(decodeClipboardOffers(bytes.chopped(1)), std::nullopt);
    EXPECT_EQ(decodeClipboardOffers(bytes + 'x'), std::nullopt);
    EXPECT_EQ(decodeClipboardOffers(QByteArray()), std::nullopt);
}

} // namespace
} // namespace Platform

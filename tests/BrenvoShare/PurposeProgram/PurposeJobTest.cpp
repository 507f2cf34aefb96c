/*
 * Checks PurposeJob's reading of Purpose input framed as a size line plus CBOR, its turning of
 * that input into share items, and the one-line JSON report written when the panel ends with a
 * given status.
 */
#include "BrenvoShare/PurposeProgram/PurposeJob.h"

#include "tests/Support/QtPrinters.h"

#include <QCborValue>
#include <QJsonArray>
#include <gtest/gtest.h>

namespace BrenvoShare {
namespace {

// Purpose sends the size of the input on a line of its own, then the input as CBOR; it may
// arrive in pieces.
TEST(PurposeJobTest, TheInputIsReadOnceItHasArrivedWhole)
{
    const QJsonObject sent{
        {QStringLiteral("mimeType"), QStringLiteral("application/pdf")},
        {QStringLiteral("urls"), QJsonArray{QStringLiteral("file:///home/a/Paper%20one.pdf"),
                                            QStringLiteral("https://example.com/a?b=c"), 7}}};
    const QByteArray cbor = QCborValue::fromJsonValue(sent).toCbor();
    // The frame is the CBOR length in decimal, a newline, then the CBOR bytes themselves.
    const QByteArray received = QByteArray::number(cbor.size()) + '\n' + cbor;
    // Two bytes and all-but-the-last byte are both incomplete frames, so nullopt means "wait for
    // more" rather than "bad input".
    EXPECT_EQ(PurposeJob::input(received.left(2)), std::nullopt);
    EXPECT_EQ(PurposeJob::input(received.chopped(1)), std::nullopt);
    ASSERT_EQ(PurposeJob::input(received), sent);
    // The file URL becomes a local path with %20 decoded to a space, the https URL stays as
    // written, and the non-string 7 yields no item.
    EXPECT_EQ(PurposeJob::shareItems(sent), (QStringList{QStringLiteral("/home/a/Paper one.pdf"),
                                                         QStringLiteral("https://example.com/a?b=c")}));
    // A whole frame that cannot be read gives an empty object, not nullopt, so the caller stops
    // waiting.
    EXPECT_EQ(PurposeJob::input("x\n"), QJsonObject());
}

TEST(PurposeJobTest, TheEndReportSaysHowThePanelEnded)
{
    EXPECT_EQ(PurposeJob::endReport(0, QString()), QByteArray("{\"output\":{}}\n"));
    // Status 1 maps to error 1 with a fixed text and ignores the message passed in; status 2 maps
    // to error 100 and passes its message through unchanged.
    EXPECT_EQ(PurposeJob::endReport(1, QStringLiteral("ignored")),
              QByteArray("{\"error\":1,\"errorText\":\"Nothing was added to Brenvo.\"}\n"));
    EXPECT_EQ(PurposeJob::endReport(2, QStringLiteral("brenvo-share: There is no display.")),
              QByteArray("{\"error\":100,\"errorText\":\"brenvo-share: There is no display.\"}\n"));
}

} // namespace
} // namespace BrenvoShare

/*
 * Starts the built brenvo-share-browser-host with framed input on standard input and a controlled
 * display environment. For each failure row it checks that the host exits with status 2 and writes
 * a single reply carrying status "failed" and the row's sentence. The rows cover failures before
 * any panel exists: no display, an unreachable display, broken JSON, an oversized length prefix
 * and a file link.
 */
#include "BrenvoShare/BrowserHost/BrowserShareError.h"
#include "tests/Support/ProgramRun.h"
#include "tests/Support/QtPrinters.h"
#include "tests/Support/RowName.h"
#include "tests/Support/TestEnvironment.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

namespace BrenvoShare {
namespace {

// Builds one message as the host reads it: a four-byte length in native byte order, copied from a
// uint32, then the JSON bytes.
QByteArray framed(const QByteArray& json)
{
    const auto length = std::uint32_t(json.size());
    QByteArray prefix(sizeof length, Qt::Uninitialized);
    std::memcpy(prefix.data(), &length, sizeof length);
    return prefix + json;
}

// A well-formed share that the host should accept. With it, only the display rows can fail.
const QByteArray goodShare = framed(R"({"type":"share","text":"Krebs cycle"})");

// Whatever goes wrong before a panel is up, the extension gets one reply: failed, with the
// sentence to show, and the host ends instead of waiting.
struct FailureRow
{
    const char* name;
    QByteArray input;
    // Maps straight to the DISPLAY value in the child's environment. nullopt leaves the variable
    // unset.
    std::optional<QString> display; // DISPLAY; none: no display at all
    const char16_t* sentence;
};

const FailureRow failureRows[] = {
    {"noDisplay", goodShare, std::nullopt, u"The share panel could not be started."},
    {"unreachableDisplay", goodShare, QStringLiteral(":9876"), u"The share panel could not be started."},
    {"badJson", framed("{\"type\":"), QStringLiteral(":9876"), BrowserShareError::unreadableMessage},
    {"hundredMegabytes", QByteArray("\x00\x00\x40\x06", 4), QStringLiteral(":9876"),
     BrowserShareError::unreadableMessage},
    {"fileLink", framed(R"({"type":"share","link":"file:///etc/passwd"})"), QStringLiteral(":9876"),
     BrowserShareError::notWebLinkMessage},
};

class BrowserHostFailureTest : public ::testing::TestWithParam<FailureRow>
{};

TEST_P(BrowserHostFailureTest, AnswersFailedWithTheSentence)
{
    const FailureRow& row = GetParam();
    Testing::ProgramOptions options;
    options.input = row.input;
    // WAYLAND_DISPLAY and QT_QPA_PLATFORM are unset, so DISPLAY alone decides whether a panel can
    // start.
    options.environment = {{QStringLiteral("DISPLAY"), row.display},
                           {QStringLiteral("WAYLAND_DISPLAY"), std::nullopt},
                           {QStringLiteral("QT_QPA_PLATFORM"), std::nullopt}};
    const Testing::ProgramRun run = Testing::runProgram(
        Testing::builtProgram(QStringLiteral("brenvo-share-browser-host")),
        {QStringLiteral("chrome-extension://phinkhmfmkebhlcnjmcgjhdfihppmidm/")}, options);
    ASSERT_TRUE(run.started);
    // Status 2 marks failure. The reply is still checked below, because the extension relies on
    // it.
    EXPECT_EQ(run.status, 2) << run.err.toStdString();
    // One reply: its length (one character here, whatever its bytes decode to), then the JSON.
    const QByteArray json = run.out.mid(4).toUtf8();
    const QJsonObject reply = QJsonDocument::fromJson(json).object();
    EXPECT_EQ(reply.value(QStringLiteral("status")).toString(), QStringLiteral("failed"))
        << run.out.toStdString();
    // Compared with the same constant the host uses, so rewording a sentence does not break the
    // test.
    EXPECT_EQ(reply.value(QStringLiteral("message")).toString(), QString::fromUtf16(row.sentence));
}

INSTANTIATE_TEST_SUITE_P(Rows, BrowserHostFailureTest, ::testing::ValuesIn(failureRows), Testing::RowName());

} // namespace
} // namespace BrenvoShare

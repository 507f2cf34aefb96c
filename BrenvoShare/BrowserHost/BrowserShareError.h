#pragma once

#include <QString>
#include <exception>

namespace BrenvoShare {

// Why what the browser sent cannot be shared: the sentence to show (a localisable key) and, for a
// message the extension should never have sent, what was wrong with it (for the developer, in
// English).
class BrowserShareError : public std::exception
{
public:
    // Shown when a message breaks the protocol: the extension and the host do not match, or
    // something else is writing to the host.
    static constexpr char16_t unreadableMessage[] = u"Brenvo could not read what the browser sent.";
    static constexpr char16_t notWebLinkMessage[] =
        u"Brenvo can add only web links that start with http or https.";
    static constexpr char16_t notPdfMessage[] = u"The link did not lead to a PDF.";

    BrowserShareError(const char16_t* sentence, QString detail = {})
        : m_sentence(QString::fromUtf16(sentence)), m_detail(std::move(detail))
    {}

    const QString& sentence() const noexcept { return m_sentence; }
    const QString& detail() const noexcept { return m_detail; }
    const char* what() const noexcept override { return "browser share error"; }

private:
    QString m_sentence;
    QString m_detail;
};

} // namespace BrenvoShare

#pragma once

#include "BrenvoShare/Intake/ShareDraft.h"
#include "Platform/Items/ExtensionItem.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace BrenvoShare {

// Turns the extension items of one share action into one ShareDraft. Every attachment is asked
// for one representation (PDF file, file URL, plain text, web link or RTF, in that order of
// preference); the results are recorded by attachment index under one lock as the loads finish
// on worker threads, and once every attachment has finished the draft is assembled and delivered
// on the main thread. A PDF is opened and held open, not copied: loading writes nothing, so no
// trouble with the inbox's storage can turn a readable PDF away, and the copy into the inbox is
// Add's.
//
// Held by shared pointer: every pending load keeps the loader alive until it has finished.
class ShareDraftLoader : public std::enable_shared_from_this<ShareDraftLoader>
{
public:
    using Completion = std::function<void(const ShareDraft&)>;

    // A file turned away: its display name (as in the draft's rejectedFiles) and why, in words
    // for a person ("not a PDF", or the system's error text).
    struct Rejection
    {
        QString name;
        QString reason;
    };

    // What a share will show once loaded, as far as it can be told before anything has loaded:
    // how many attachments are loaded as PDFs (each a document row, unless it is turned away)
    // and whether any is loaded as text.
    struct Outline
    {
        int documentCount = 0;
        bool hasTexts = false;

        friend bool operator==(const Outline&, const Outline&) = default;
    };

    static std::shared_ptr<ShareDraftLoader> create();

    ShareDraftLoader(const ShareDraftLoader&) = delete;
    ShareDraftLoader& operator=(const ShareDraftLoader&) = delete;
    ~ShareDraftLoader();

    // Starts loading every attachment of items and returns at once. completion runs exactly once,
    // on the main thread, on a later turn of its event loop, after every attachment has finished.
    // Call on the main thread, once per loader.
    void load(const QList<Platform::ExtensionItem>& items, Completion completion);

    // The share's outline, known once load() has returned.
    const Outline& outline() const { return m_outline; }

    // The files turned away, in the draft's order. Call on the main thread once the draft has
    // been delivered.
    QList<Rejection> rejections() const;

    // The URLs shared that give no web link (not http or https, or not a URL as written), as
    // given, in attachment order; they stay out of the draft and of rejections(). Call on the
    // main thread once the draft has been delivered.
    QStringList notWebLinks() const;

    // The URL a loaded item stands for, keeping the text it came as: a URL as it is; a string, or
    // bytes in UTF-8, as URL text. None for anything else, or for text that is not a URL as
    // written (Platform::Url::isValid).
    static std::optional<Platform::Url> urlFromItem(const Platform::ProvidedItem& item);

private:
    ShareDraftLoader() = default;

    // The one representation an attachment is loaded as, in the order of preference.
    enum class Representation { pdf, fileUrl, plainText, webLink, richText, none };
    static Representation representationFor(const Platform::ItemProvider& provider);

    void loadAttachment(const Platform::ItemProvider& provider, int index, std::function<void()> done);
    void loadPdf(const Platform::ItemProvider& provider, int index, std::function<void()> done);
    void loadFileUrl(const Platform::ItemProvider& provider, int index, std::function<void()> done);
    void loadPlainText(const Platform::ItemProvider& provider, int index, std::function<void()> done);
    void loadWebLink(const Platform::ItemProvider& provider, int index, std::function<void()> done);
    void loadRichText(const Platform::ItemProvider& provider, int index, std::function<void()> done);

    // Opens one PDF and records it, or turns it away by name. Runs on the load's worker thread;
    // the file is opened outside the lock.
    void storePDF(const std::optional<QUrl>& source, const std::optional<QString>& suggestedName, int index);

    void recordText(int index, QString text);
    void reject(QString name, QString reason);

    void finishLoading(const QString& contentText, const Completion& completion);

    bool m_loadStarted = false;
    Outline m_outline;

    mutable std::mutex m_lock; // guards the five collections below
    std::map<int, QString> m_texts;
    std::map<int, QString> m_links;
    std::map<int, QString> m_notWebLinks;
    std::map<int, ShareDraftDocument> m_documents;
    QList<Rejection> m_rejected;
};

} // namespace BrenvoShare

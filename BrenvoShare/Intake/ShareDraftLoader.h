#pragma once

#include "BrenvoShare/Intake/LoadProgress.h"
#include "BrenvoShare/Intake/ShareDraft.h"
#include "BrenvoShare/Intake/StagingFolder.h"
#include "Platform/Foundation/ExtensionItem.h"

#include <QList>
#include <QString>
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
// on worker threads, PDFs are copied into this run's staging folder (at most 50 MB + 1 byte of
// each), and once every attachment has finished the draft is assembled and delivered on the main
// thread.
//
// Held by shared pointer: every pending load keeps the loader alive until it has finished. The
// staging folder goes with the loader or with removeTemporaryDirectory().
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

    // The most a copy takes of a file: one byte more than the largest PDF the inbox stores, so a
    // longer file is known to be too long without copying it all.
    static constexpr qint64 largestCopy = 50 * 1024 * 1024 + 1;

    // A loader whose staging folder is <stagingArea>/BrenvoShare-<new UUID> (see StagingFolder);
    // without an area, "BrenvoShare-staging" in the temporary folder. Creating the loader touches
    // no file; the first PDF copy makes the folder.
    static std::shared_ptr<ShareDraftLoader> create();
    static std::shared_ptr<ShareDraftLoader> create(const QString& stagingArea);

    ShareDraftLoader(const ShareDraftLoader&) = delete;
    ShareDraftLoader& operator=(const ShareDraftLoader&) = delete;
    ~ShareDraftLoader();

    // The staging folder's path, whether or not it has been made yet.
    const QString& temporaryDirectory() const { return m_temporaryDirectory; }

    // Starts loading every attachment of items and returns at once. completion runs exactly once,
    // on the main thread, on a later turn of its event loop, after every attachment has finished.
    // Call on the main thread, once per loader.
    void load(const QList<Platform::ExtensionItem>& items, Completion completion);

    // The share's outline, known once load() has returned.
    const Outline& outline() const { return m_outline; }

    // Bytes of PDFs copied so far, of those whose copies have started. Safe to read from any
    // thread at any time; it only grows.
    const LoadProgress& progress() const { return m_progress; }

    // Deletes the staging folder with everything in it; ignores every error, including a folder
    // that was never made. Call on the main thread, also while loads still run (a cancelled
    // share): a copy under way keeps the folder until it ends, and no later copy makes it again.
    void removeTemporaryDirectory();

    // The files turned away, in the draft's order. Call on the main thread once the draft has
    // been delivered.
    QList<Rejection> rejections() const;

    // The URL a loaded item stands for, keeping the text it came as: a URL as it is; a string, or
    // bytes in UTF-8, as URL text. None for anything else, or for text that is not a URL as
    // written (Platform::Url::isValid).
    static std::optional<Platform::Url> urlFromItem(const Platform::ProvidedItem& item);

private:
    explicit ShareDraftLoader(QString stagingArea);

    // This run's staging folder, made by the first call; shared with the copy that asked for it, so
    // removing the folder waits for copies under way. Throws Platform::SystemError, ECANCELED once
    // the folder has been removed.
    std::shared_ptr<const StagingFolder> stagingFolder();

    // The one representation an attachment is loaded as, in the order of preference.
    enum class Representation { pdf, fileUrl, plainText, webLink, richText, none };
    static Representation representationFor(const Platform::ItemProvider& provider);

    void loadAttachment(const Platform::ItemProvider& provider, int index, std::function<void()> done);
    void loadPdf(const Platform::ItemProvider& provider, int index, std::function<void()> done);
    void loadFileUrl(const Platform::ItemProvider& provider, int index, std::function<void()> done);
    void loadPlainText(const Platform::ItemProvider& provider, int index, std::function<void()> done);
    void loadWebLink(const Platform::ItemProvider& provider, int index, std::function<void()> done);
    void loadRichText(const Platform::ItemProvider& provider, int index, std::function<void()> done);

    // Copies one PDF into the temporary folder and records it, or turns it away by name. Runs on
    // the load's worker thread; the copy is made outside the lock.
    void storePDF(const std::optional<QUrl>& source, const std::optional<QString>& suggestedName, int index);

    void recordText(int index, QString text);
    void reject(QString name, QString reason);

    void finishLoading(const QString& contentText, const Completion& completion);

    const QString m_stagingArea;
    const QString m_folderName;
    const QString m_temporaryDirectory;
    bool m_loadStarted = false;
    Outline m_outline;
    LoadProgress m_progress;

    mutable std::mutex m_stagingLock; // guards the two below
    std::shared_ptr<const StagingFolder> m_staging;
    bool m_stagingRemoved = false;

    mutable std::mutex m_lock; // guards the four collections below
    std::map<int, QString> m_texts;
    std::map<int, QString> m_links;
    std::map<int, ShareDraftDocument> m_documents;
    QList<Rejection> m_rejected;
};

} // namespace BrenvoShare

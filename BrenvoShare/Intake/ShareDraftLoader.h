#pragma once

#include "BrenvoShare/Intake/ShareDraft.h"
#include "Platform/Foundation/ExtensionItem.h"
#include "Platform/Foundation/FileOperations.h"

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
// on worker threads, PDFs are copied into a private temporary folder, and once every attachment
// has finished the draft is assembled and delivered on the main thread.
//
// Held by shared pointer: every pending load keeps the loader alive until it has finished. The
// temporary folder outlives the loader; only removeTemporaryDirectory() deletes it.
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

    // A loader whose temporary folder is <temporaryBase>/BrenvoShare-<new UUID>. Creating it
    // touches no file; the folder is made (mode 0700) by the first PDF copy.
    static std::shared_ptr<ShareDraftLoader> create();
    static std::shared_ptr<ShareDraftLoader> create(std::shared_ptr<const Platform::FileOperations> files,
                                                    const QString& temporaryBase);

    ShareDraftLoader(const ShareDraftLoader&) = delete;
    ShareDraftLoader& operator=(const ShareDraftLoader&) = delete;

    const QString& temporaryDirectory() const { return m_temporaryDirectory; }

    // Starts loading every attachment of items and returns at once. completion runs exactly once,
    // on the main thread, on a later turn of its event loop, after every attachment has finished.
    // Call on the main thread, once per loader.
    void load(const QList<Platform::ExtensionItem>& items, Completion completion);

    // Deletes the temporary folder with everything in it; ignores every error, including a folder
    // that was never made. Call on the main thread after the draft has been delivered.
    void removeTemporaryDirectory();

    // The files turned away, in the draft's order. Call on the main thread once the draft has
    // been delivered.
    QList<Rejection> rejections() const;

    // The URL a loaded item stands for: a URL as it is; bytes or a string parsed as URL text;
    // none for anything else or text that does not parse.
    static std::optional<QUrl> urlFromItem(const Platform::ProvidedItem& item);

private:
    ShareDraftLoader(std::shared_ptr<const Platform::FileOperations> files, QString temporaryDirectory);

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

    const std::shared_ptr<const Platform::FileOperations> m_files;
    const QString m_temporaryDirectory;
    bool m_loadStarted = false;

    mutable std::mutex m_lock; // guards the four collections below
    std::map<int, QString> m_texts;
    std::map<int, QString> m_links;
    std::map<int, ShareDraftDocument> m_documents;
    QList<Rejection> m_rejected;
};

} // namespace BrenvoShare

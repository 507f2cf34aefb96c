/*
 * Turns a share's extension items into one ShareDraft. load() takes the first non-blank content
 * text, flattens every item's attachments into one indexed list, fills the outline, and starts one
 * load per attachment under a dispatch group. Each attachment is sorted by representationFor into
 * one load path, which records its result by index in a map, or in the rejection list, under
 * m_lock. When the group has drained, finishLoading builds the draft from those collections and
 * passes it to the completion. Every handler captures shared_from_this(), so the loader lives
 * until its last load has finished.
 */
#include "BrenvoShare/Intake/ShareDraftLoader.h"

#include "Platform/Base/SystemError.h"
#include "Platform/Files/FileOperations.h"
#include "Platform/Items/TypeIdentifier.h"
#include "Platform/Process/DispatchGroup.h"
#include "Platform/Text/RtfReader.h"
#include "Platform/Text/Strings.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <sys/resource.h>

namespace BrenvoShare {

using Platform::ItemProvider;
using Platform::ItemProviderError;
using Platform::ProvidedItem;
using Platform::TypeIdentifier;
using Platform::Url;

namespace {

// The last component of a file URL's path, also for a folder URL that ends in a slash.
QString lastPathComponent(const QString& localFile)
{
    // cleanPath drops a trailing slash, so "/a/b/" gives "b" rather than an empty name.
    return QFileInfo(QDir::cleanPath(localFile)).fileName();
}

// The name a PDF without a suggested name is shown under: its file's name without extension, or
// "Untitled" for bytes, which have no file name.
QString displayNameOfFile(const QUrl& source)
{
    if (ItemProvider::isMemoryFile(source)) {
        return QStringLiteral("Untitled");
    }
    // completeBaseName drops only the last extension: "report.v2.pdf" is shown as "report.v2".
    return QFileInfo(lastPathComponent(source.toLocalFile())).completeBaseName();
}

// Each PDF of a share is held open until the share ends, and a share may hold thousands: the
// soft limit on open files (often 1024, kept low only for programs that use select()) goes up
// to the hard one.
void allowOpenFilesUpToTheHardLimit()
{
    rlimit limit{};
    // The limit is raised only when it can be read and the soft limit is below the hard one. A
    // failing setrlimit is ignored, so the loads run at the old limit, and a PDF past it that
    // fails to open is turned away in storePDF.
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// A stateless decoder takes the whole buffer in one call, and hasError reports any malformed
// sequence. Malformed bytes therefore give none instead of text with replacement characters,
// unlike the lenient fromUtf8 in itemText.
std::optional<QString> textFromUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

// The text a URL item came as, whether or not it is a URL.
QString itemText(const ProvidedItem& item)
{
    // Used for shared URLs that are not web links, so they are kept as written. Bytes are decoded
    // leniently, and any other kind of item gives an empty string.
    if (const auto* url = std::get_if<Url>(&item)) {
        return url->absoluteString();
    }
    if (const auto* bytes = std::get_if<QByteArray>(&item)) {
        return QString::fromUtf8(*bytes);
    }
    if (const auto* string = std::get_if<QString>(&item)) {
        return *string;
    }
    return {};
}

// Why a file cannot be looked at, in the system's words; none when it can.
std::optional<QString> unreachableFileReason(const QString& path)
{
    // attributes throws SystemError when the path cannot be inspected, for example when it is
    // missing, and the error's text becomes the rejection reason.
    try {
        Platform::FileOperations::system().attributes(path);
        return std::nullopt;
    } catch (const Platform::SystemError& error) {
        return QString::fromUtf8(error.what());
    }
}

} // namespace

std::shared_ptr<ShareDraftLoader> ShareDraftLoader::create()
{
    // The constructor is private, which rules out make_shared. Every loader is still owned by a
    // shared_ptr, which shared_from_this() in load and in every handler requires.
    return std::shared_ptr<ShareDraftLoader>(new ShareDraftLoader());
}

ShareDraftLoader::~ShareDraftLoader() = default;

void ShareDraftLoader::load(const QList<Platform::ExtensionItem>& items, Completion completion)
{
    Q_ASSERT_X(!m_loadStarted, "ShareDraftLoader::load", "a loader loads one share only");
    m_loadStarted = true;

    // Example: contents "  " and then " Hi " give "Hi"; the blank one trims to empty and the loop
    // goes on. When all are blank, the value left is empty.
    QString contentText;
    for (const Platform::ExtensionItem& item : items) {
        if (item.contentText) {
            contentText = Platform::trimmingWhitespaceAndNewlines(*item.contentText);
            if (!contentText.isEmpty()) {
                break;
            }
        }
    }

    // An index is a position across all items: if item A has two attachments and item B one, B's
    // attachment is index 2. The draft follows this order.
    QList<std::shared_ptr<const ItemProvider>> attachments;
    for (const Platform::ExtensionItem& item : items) {
        attachments.append(item.attachments);
    }

    for (const auto& attachment : attachments) {
        const Representation representation = representationFor(*attachment);
        // The bools add as 0 or 1. A file URL counts as a document here even when it later turns
        // out not to be a PDF and is rejected.
        m_outline.documentCount +=
            representation == Representation::pdf || representation == Representation::fileUrl;
        m_outline.hasTexts |=
            representation == Representation::plainText || representation == Representation::richText;
    }

    if (m_outline.documentCount > 0) {
        allowOpenFilesUpToTheHardLimit();
    }

    const Platform::DispatchGroup group;
    for (int index = 0; index < attachments.size(); ++index) {
        // The group is entered before each load starts, because a load may finish before the loop
        // reaches the next attachment.
        group.enter();
        loadAttachment(*attachments[index], index, [group] { group.leave(); });
    }
    // Registered only now, so that a load finishing early cannot end the wait before the others
    // have entered the group.
    group.notify([self = shared_from_this(), contentText, completion = std::move(completion)] {
        // self keeps the loader alive until the draft is built; contentText and completion are
        // moved or copied into the closure.
        self->finishLoading(contentText, completion);
    });
}

ShareDraftLoader::Representation ShareDraftLoader::representationFor(const ItemProvider& provider)
{
    // A PDF is asked for first, so an attachment offering one is always loaded as a file; file
    // URLs are URLs too, so they are asked for before web links.
    if (provider.hasItemConformingTo(TypeIdentifier::pdf())) {
        // representationFor depends only on the provider and is asked twice per attachment, once
        // for the outline and once in loadAttachment, so both agree on the choice.
        return Representation::pdf;
    }
    if (provider.hasItemConformingTo(TypeIdentifier::fileURL())) {
        return Representation::fileUrl;
    }
    if (provider.hasItemConformingTo(TypeIdentifier::plainText())) {
        return Representation::plainText;
    }
    if (provider.hasItemConformingTo(TypeIdentifier::url())) {
        return Representation::webLink;
    }
    if (provider.hasItemConformingTo(TypeIdentifier::rtf())) {
        return Representation::richText;
    }
    return Representation::none;
}

void ShareDraftLoader::loadAttachment(const ItemProvider& provider, int index, std::function<void()> done)
{
    switch (representationFor(provider)) {
    case Representation::pdf:
        // Each path calls done once, at the end of its handler, whatever the outcome. A path that
        // skipped it would keep the group from ever notifying.
        return loadPdf(provider, index, std::move(done));
    case Representation::fileUrl:
        return loadFileUrl(provider, index, std::move(done));
    case Representation::plainText:
        return loadPlainText(provider, index, std::move(done));
    case Representation::webLink:
        return loadWebLink(provider, index, std::move(done));
    case Representation::richText:
        return loadRichText(provider, index, std::move(done));
    case Representation::none:
        return done();
    }
}

void ShareDraftLoader::loadPdf(const ItemProvider& provider, int index, std::function<void()> done)
{
    // The provider's file may go once the handler returns, so it is opened inside it.
    provider.loadFileRepresentation(
        TypeIdentifier::pdf(),
        [self = shared_from_this(), suggestedName = provider.suggestedName(), index,
         done = std::move(done)](std::optional<QUrl> fileUrl, std::optional<ItemProviderError>) {
            // The provider's error is ignored; a missing file URL becomes a rejection inside
            // storePDF.
            self->storePDF(fileUrl, suggestedName, index);
            done();
        });
}

void ShareDraftLoader::loadFileUrl(const ItemProvider& provider, int index, std::function<void()> done)
{
    provider.loadItem(TypeIdentifier::fileURL(), [self = shared_from_this(), index,
                                                  done = std::move(done)](std::optional<ProvidedItem> item,
                                                                          std::optional<ItemProviderError>) {
        const std::optional<Url> url = item ? urlFromItem(*item) : std::nullopt;
        // Items that give no URL, and URLs that are not local files, are dropped without a
        // rejection or a draft entry.
        if (url && url->isLocalFile()) {
            const QString path = url->toLocalFile();
            // The suffix is compared in lower case, so "Scan.PDF" is taken. No suggested name is
            // passed, so the document is named after its file.
            if (QFileInfo(url->path()).suffix().toLower() == u"pdf") {
                self->storePDF(QUrl::fromLocalFile(path), std::nullopt, index);
            } else {
                // A missing file is missing whatever its name says it would have been.
                self->reject(lastPathComponent(path),
                             unreachableFileReason(path).value_or(QStringLiteral("not a PDF")));
            }
        }
        done();
    });
}

void ShareDraftLoader::loadPlainText(const ItemProvider& provider, int index, std::function<void()> done)
{
    provider.loadItem(TypeIdentifier::plainText(),
                      [self = shared_from_this(), index, done = std::move(done)](
                          std::optional<ProvidedItem> item, std::optional<ItemProviderError>) {
                          std::optional<QString> text;
                          // A string is taken as it is, bytes only when they are valid UTF-8; any
                          // other kind of item records nothing.
                          if (const auto* string = item ? std::get_if<QString>(&*item) : nullptr) {
                              text = *string;
                          } else if (const auto* bytes = item ? std::get_if<QByteArray>(&*item) : nullptr) {
                              text = textFromUtf8(*bytes);
                          }
                          if (text) {
                              // Blank text is still recorded; finishLoading drops it after
                              // trimming.
                              self->recordText(index, std::move(*text));
                          }
                          done();
                      });
}

void ShareDraftLoader::loadWebLink(const ItemProvider& provider, int index, std::function<void()> done)
{
    provider.loadItem(TypeIdentifier::url(),
                      [self = shared_from_this(), index, done = std::move(done)](
                          std::optional<ProvidedItem> item, std::optional<ItemProviderError>) {
                          const std::optional<Url> url = item ? urlFromItem(*item) : std::nullopt;
                          const QString scheme = url ? url->scheme() : QString();
                          if (scheme == u"https" || scheme == u"http") {
                              std::lock_guard lock(self->m_lock);
                              // At most one link per attachment index; the draft later keeps the
                              // lowest index.
                              self->m_links.emplace(index, url->absoluteString());
                          } else if (item) {
                              std::lock_guard lock(self->m_lock);
                              self->m_notWebLinks.emplace(index, itemText(*item));
                          }
                          done();
                      });
}

void ShareDraftLoader::loadRichText(const ItemProvider& provider, int index, std::function<void()> done)
{
    provider.loadDataRepresentation(
        TypeIdentifier::rtf(), [self = shared_from_this(), index, done = std::move(done)](
                                   std::optional<QByteArray> bytes, std::optional<ItemProviderError>) {
            if (bytes) {
                // RTF that the reader cannot turn into text is skipped without a rejection.
                if (std::optional<QString> text = Platform::RtfReader::plainText(*bytes)) {
                    self->recordText(index, std::move(*text));
                }
            }
            done();
        });
}

std::optional<Url> ShareDraftLoader::urlFromItem(const ProvidedItem& item)
{
    std::optional<Url> url;
    if (const auto* itemUrl = std::get_if<Url>(&item)) {
        url = *itemUrl;
    } else if (const auto* bytes = std::get_if<QByteArray>(&item)) {
        if (std::optional<QString> text = textFromUtf8(*bytes)) {
            url = Url(std::move(*text));
        }
    } else if (const auto* string = std::get_if<QString>(&item)) {
        url = Url(*string);
    }
    // Example: bytes that are not valid UTF-8 leave url empty and give none, as does text that Url
    // does not accept.
    if (!url || !url->isValid()) {
        return std::nullopt;
    }
    return url;
}

void ShareDraftLoader::storePDF(const std::optional<QUrl>& source,
                                const std::optional<QString>& suggestedName, int index)
{
    if (!source) {
        // Without a file there is no name to read, so the suggested name or "PDF" stands for it.
        reject(suggestedName.value_or(QStringLiteral("PDF")),
               QStringLiteral("the sharing program gave no file"));
        return;
    }
    const QString name = suggestedName.value_or(displayNameOfFile(*source));
    std::shared_ptr<const Platform::FileDescriptor> file;
    qint64 byteCount = 0;
    try {
        // Follows a symbolic link: a shared link is held as the file it points to.
        const Platform::FileOperations files;
        // The file is opened outside the lock, so a slow open does not hold up other loads'
        // records.
        file = std::make_shared<const Platform::FileDescriptor>(files.openForReading(source->toLocalFile()));
        // The size comes from the open descriptor, so it belongs to the file actually held even if
        // the path is replaced afterwards.
        byteCount = files.attributes(*file).size;
    } catch (const Platform::SystemError& error) {
        reject(name, QString::fromUtf8(error.what()));
        return;
    }
    const QUrl url = QUrl::fromLocalFile(QStringLiteral("/proc/self/fd/%1").arg(file->get()));
    std::lock_guard lock(m_lock);
    m_documents.emplace(index, ShareDraftDocument{url, name, byteCount, std::move(file)});
}

void ShareDraftLoader::recordText(int index, QString text)
{
    std::lock_guard lock(m_lock);
    m_texts.emplace(index, std::move(text));
}

void ShareDraftLoader::reject(QString name, QString reason)
{
    std::lock_guard lock(m_lock);
    // Rejections are appended as loads finish, not by index, so their order can differ from
    // attachment order.
    m_rejected.append(Rejection{std::move(name), std::move(reason)});
}

QList<ShareDraftLoader::Rejection> ShareDraftLoader::rejections() const
{
    std::lock_guard lock(m_lock);
    // Returns a copy taken under the lock.
    return m_rejected;
}

QStringList ShareDraftLoader::notWebLinks() const
{
    std::lock_guard lock(m_lock);
    QStringList links;
    // std::map iterates in ascending index order, which gives attachment order.
    for (const auto& [index, link] : m_notWebLinks) {
        links.append(link);
    }
    return links;
}

void ShareDraftLoader::finishLoading(const QString& contentText, const Completion& completion)
{
    ShareDraft draft;
    {
        std::lock_guard lock(m_lock);
        // The texts move into the draft: a long document is trimmed where it lies, and one text
        // alone is the provider text itself, not a joined copy.
        QStringList pieces;
        QSet<QString> kept;
        // Example: texts {0: " Hi ", 1: "Hi", 2: "  ", 3: "There"} give the pieces "Hi" and
        // "There", joined as "Hi\n\nThere".
        for (auto& [index, text] : m_texts) {
            QString piece = Platform::trimmingWhitespaceAndNewlines(std::move(text));
            if (!piece.isEmpty() && !kept.contains(piece)) {
                kept.insert(piece);
                pieces.append(std::move(piece));
            }
        }
        // The entries were moved from, so the map is emptied rather than left holding hollow
        // strings.
        m_texts.clear();
        draft.providerText = pieces.size() == 1 ? pieces.constFirst() : pieces.join(QStringLiteral("\n\n"));
        draft.contentText = contentText;
        if (!m_links.empty()) {
            // The map's first entry holds the lowest index that yielded an http(s) link.
            draft.link = m_links.begin()->second;
        }
        for (const auto& [index, document] : m_documents) {
            // Each copy shares the descriptor with the entry in m_documents, so the files stay
            // open at least as long as the loader.
            draft.documents.append(document);
        }
        for (const Rejection& rejection : m_rejected) {
            draft.rejectedFiles.append(rejection.name);
        }
    }
    // The completion runs outside the lock, so it may call rejections() or notWebLinks(), which
    // lock m_lock themselves, without deadlocking.
    completion(draft);
}

} // namespace BrenvoShare

#pragma once

#include "Platform/Items/TypeIdentifier.h"
#include "Platform/Items/Url.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <optional>
#include <variant>

namespace Platform {

// Why a load delivered no value.
struct ItemProviderError
{
    QString description;

    friend bool operator==(const ItemProviderError&, const ItemProviderError&) = default;
};

// An item that is neither a URL, bytes nor a string.
struct OtherItem
{
    QVariant value;

    friend bool operator==(const OtherItem&, const OtherItem&) = default;
};

// What loadItem hands over: a URL, a byte buffer, a string or something else.
using ProvidedItem = std::variant<Url, QByteArray, QString, OtherItem>;

// Runs a piece of work on some other thread; never on the calling thread before returning.
using Executor = std::function<void(std::function<void()>)>;

// The representations one shared attachment offers, in the provider's own order of preference,
// and the loads that deliver them. Register every representation before handing the provider
// out; after that it is read-only and may be used from several threads.
//
// Every load completes asynchronously: its handler runs on a thread of the executor, never on
// the caller's thread before the load call returns, with a value or with an error. Several
// loads may complete at once.
class ItemProvider
{
public:
    using FileHandler = std::function<void(std::optional<QUrl> fileUrl, std::optional<ItemProviderError>)>;
    using ItemHandler = std::function<void(std::optional<ProvidedItem>, std::optional<ItemProviderError>)>;
    using DataHandler = std::function<void(std::optional<QByteArray>, std::optional<ItemProviderError>)>;

    // Loads run on the process's load threads: between four and eight, one per core.
    ItemProvider();
    // Loads run on executor; tests use it to choose when and where each load finishes.
    explicit ItemProvider(Executor executor);

    // Runs the loads already queued on the load threads to their end and ends every load thread;
    // a load started later starts new ones. Threads inherit what their starter may do, so a
    // process that confines itself ends first the threads it started before. Blocks; call it
    // while no other thread starts loads.
    static void endLoadThreads();

    // A representation backed by the file at path; no path: one that arrives without a file.
    void registerFileRepresentation(const TypeIdentifier& type, std::optional<QString> path);

    // A representation backed by an item; no item: one that arrives without a value.
    void registerItem(const TypeIdentifier& type, std::optional<ProvidedItem> item);

    void setSuggestedName(std::optional<QString> name) { m_suggestedName = std::move(name); }
    const std::optional<QString>& suggestedName() const { return m_suggestedName; }

    // Whether some representation's type conforms to type.
    bool hasItemConformingTo(const TypeIdentifier& type) const;

    // The type identifiers of the representations, in the provider's order.
    QList<TypeIdentifier> registeredTypes() const;

    // The first representation conforming to type as a file URL. A representation backed by
    // bytes or a string is written to a private memory file (mode 0600, sealed against changes)
    // that only this process can reach, as /proc/self/fd/N; it is closed as soon as the handler
    // returns, so the handler must open or copy what it keeps.
    void loadFileRepresentation(const TypeIdentifier& type, FileHandler handler) const;

    // Whether a file handler's URL is such a memory file: bytes that have no file name of their
    // own.
    static bool isMemoryFile(const QUrl& fileUrl);

    // The first representation conforming to type as an item: a file as its file URL, an item as
    // itself.
    void loadItem(const TypeIdentifier& type, ItemHandler handler) const;

    // The first representation conforming to type as bytes: a file's contents, bytes as they
    // are, a string in UTF-8, a URL as its text in UTF-8.
    void loadDataRepresentation(const TypeIdentifier& type, DataHandler handler) const;

private:
    struct FilePayload
    {
        std::optional<QString> path;
    };
    struct Representation
    {
        TypeIdentifier type;
        std::variant<FilePayload, std::optional<ProvidedItem>> payload;
    };

    const Representation* representationConformingTo(const TypeIdentifier& type) const;

    Executor m_executor;
    QList<Representation> m_representations;
    std::optional<QString> m_suggestedName;
};

} // namespace Platform

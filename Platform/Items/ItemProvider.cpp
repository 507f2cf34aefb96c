/*
 * Holds one attachment's representations in registration order and serves three asynchronous loads
 * over them: as a file URL, as an item, or as bytes. Each load scans on the calling thread, with
 * no locking, for the first representation whose type conforms to the requested one, copies it
 * into a task for the executor and converts it there. A failed match also fails through the
 * executor, so no handler runs before its load returns. Bytes or strings wanted as a file become a
 * sealed memory file, reachable by path only while the handler runs.
 */
#include "Platform/Items/ItemProvider.h"

#include "Platform/Base/SystemError.h"
#include "Platform/Files/FileDescriptor.h"
#include "Platform/Files/FileOperations.h"
#include "Platform/Files/SystemCalls.h"
#include "Platform/Items/LoadThreadPool.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>

namespace Platform {

namespace {

// The folder through which this process reaches its own open files by path.
const QString memoryFilePrefix = QStringLiteral("/proc/self/fd/");

// The message names the requested type, not a registered one: asking for com.adobe.pdf gives "No
// representation conforms to com.adobe.pdf."
ItemProviderError noRepresentation(const TypeIdentifier& type)
{
    return ItemProviderError{QStringLiteral("No representation conforms to %1.").arg(type.identifier())};
}

ItemProviderError noValue()
{
    return ItemProviderError{QStringLiteral("The representation arrived without a value.")};
}

ItemProviderError unreadable(const QString& path)
{
    return ItemProviderError{QStringLiteral("The file %1 could not be read.").arg(path)};
}

ItemProviderError notConvertible()
{
    return ItemProviderError{QStringLiteral("The item cannot be given in the requested form.")};
}

std::optional<QByteArray> bytesOfItem(const ProvidedItem& item)
{
    if (const auto* bytes = std::get_if<QByteArray>(&item)) {
        return *bytes;
    }
    if (const auto* string = std::get_if<QString>(&item)) {
        return string->toUtf8();
    }
    if (const auto* url = std::get_if<Url>(&item)) {
        return url->absoluteString().toUtf8();
    }
    return std::nullopt;
}

// Read as a blocking read does, like the command line reads the files it names.
std::optional<QByteArray> readFile(const QString& path)
{
    // A read failure becomes nullopt so that loadDataRepresentation can hand over unreadable(path)
    // instead of letting the exception escape on an executor thread.
    try {
        return FileOperations::system().readStream(path);
    } catch (const SystemError&) {
        return std::nullopt;
    }
}

// Hands bytes to the handler as a private memory file: no folder holds it, so no other user can
// see, replace or redirect it, and its name owes nothing to the suggested name. It is sealed
// against changes, and goes once the handler has returned and every descriptor opened on it is
// closed.
void deliverAsMemoryFile(const QByteArray& bytes, const ItemProvider::FileHandler& handler)
{
    // MFD_CLOEXEC keeps programs this process starts by exec from inheriting the descriptor;
    // MFD_ALLOW_SEALING is what lets F_ADD_SEALS succeed below.
    const FileDescriptor file(::memfd_create("item", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    // A memory file starts out readable by everyone who could reach it; this one is private.
    const bool written =
        file.isValid() && ::fchmod(file.get(), 0600) == 0 && SystemCalls::writeAll(file.get(), bytes) == 0 &&
        ::fcntl(file.get(), F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) == 0;
    // Any failed step (creating, the mode change, a short write, sealing) ends here. Sealing comes
    // last because F_SEAL_WRITE would refuse the write.
    if (!written) {
        handler(std::nullopt, ItemProviderError{QStringLiteral("The item could not be written to a file.")});
        return;
    }
    handler(QUrl::fromLocalFile(memoryFilePrefix + QString::number(file.get())), std::nullopt);
}

// Hands a handler its error the way every load completes: later, on the executor.
template <typename Handler> void failLater(const Executor& executor, Handler handler, ItemProviderError error)
{
    // Used when no representation matches, so even an immediate failure reaches the handler only
    // through the executor.
    executor([handler = std::move(handler), error = std::move(error)] { handler(std::nullopt, error); });
}

// A file representation as its URL (a QUrl for a file handler, a URL item for an item handler);
// one that arrives without a file has no value.
template <typename Handler> void deliverFileUrl(const std::optional<QString>& path, const Handler& handler)
{
    // if constexpr chooses at compile time: an ItemHandler's value is a ProvidedItem, so it needs
    // a Url, while a FileHandler takes a QUrl.
    if (!path) {
        handler(std::nullopt, noValue());
    } else if constexpr (std::is_same_v<Handler, ItemProvider::ItemHandler>) {
        handler(Url::fromLocalFile(*path), std::nullopt);
    } else {
        handler(QUrl::fromLocalFile(*path), std::nullopt);
    }
}

} // namespace

// A URL that is not a local file has an empty local path, which never matches the prefix.
bool ItemProvider::isMemoryFile(const QUrl& fileUrl)
{
    return fileUrl.toLocalFile().startsWith(memoryFilePrefix);
}

// The shared pool queues the work and never runs it before run returns, as Executor requires.
ItemProvider::ItemProvider()
    : ItemProvider([](std::function<void()> work) { LoadThreadPool::shared().run(std::move(work)); })
{}

ItemProvider::ItemProvider(Executor executor) : m_executor(std::move(executor))
{}

void ItemProvider::endLoadThreads()
{
    LoadThreadPool::shared().end();
}

// Appending keeps registration order, which is the order of preference because
// representationConformingTo scans from the front.
void ItemProvider::registerFileRepresentation(const TypeIdentifier& type, std::optional<QString> path)
{
    m_representations.append(Representation{type, FilePayload{std::move(path)}});
}

void ItemProvider::registerItem(const TypeIdentifier& type, std::optional<ProvidedItem> item)
{
    m_representations.append(Representation{type, std::move(item)});
}

bool ItemProvider::hasItemConformingTo(const TypeIdentifier& type) const
{
    return representationConformingTo(type) != nullptr;
}

QList<TypeIdentifier> ItemProvider::registeredTypes() const
{
    QList<TypeIdentifier> types;
    for (const Representation& representation : m_representations) {
        types.append(representation.type);
    }
    return types;
}

// The first match wins: after registering public.plain-text and then com.adobe.pdf, a request for
// public.data returns the plain-text one, since both conform to public.data.
const ItemProvider::Representation* ItemProvider::representationConformingTo(const TypeIdentifier& type) const
{
    for (const Representation& representation : m_representations) {
        if (representation.type.conformsTo(type)) {
            return &representation;
        }
    }
    return nullptr;
}

void ItemProvider::loadFileRepresentation(const TypeIdentifier& type, FileHandler handler) const
{
    const Representation* found = representationConformingTo(type);
    if (found == nullptr) {
        failLater(m_executor, std::move(handler), noRepresentation(type));
        return;
    }
    // The representation is copied into the task, so the load reads nothing of the provider once
    // it runs.
    m_executor([representation = *found, handler = std::move(handler)] {
        if (const auto* file = std::get_if<FilePayload>(&representation.payload)) {
            deliverFileUrl(file->path, handler);
            return;
        }
        const auto& item = std::get<std::optional<ProvidedItem>>(representation.payload);
        if (!item) {
            handler(std::nullopt, noValue());
            return;
        }
        // Only a valid file URL converts, handed over as a QUrl rebuilt from its local path; an
        // https URL gives notConvertible.
        if (const auto* url = std::get_if<Url>(&*item)) {
            if (url->isValid() && url->isLocalFile()) {
                handler(QUrl::fromLocalFile(url->toLocalFile()), std::nullopt);
            } else {
                handler(std::nullopt, notConvertible());
            }
            return;
        }
        if (std::holds_alternative<OtherItem>(*item)) {
            handler(std::nullopt, notConvertible());
            return;
        }
        // Only QByteArray and QString remain here, and bytesOfItem returns a value for both, so
        // the dereference holds.
        deliverAsMemoryFile(*bytesOfItem(*item), handler);
    });
}

void ItemProvider::loadItem(const TypeIdentifier& type, ItemHandler handler) const
{
    const Representation* found = representationConformingTo(type);
    if (found == nullptr) {
        failLater(m_executor, std::move(handler), noRepresentation(type));
        return;
    }
    m_executor([representation = *found, handler = std::move(handler)] {
        if (const auto* file = std::get_if<FilePayload>(&representation.payload)) {
            deliverFileUrl(file->path, handler);
            return;
        }
        const auto& item = std::get<std::optional<ProvidedItem>>(representation.payload);
        // The item is handed over unchanged, whatever alternative it holds.
        if (item) {
            handler(*item, std::nullopt);
        } else {
            handler(std::nullopt, noValue());
        }
    });
}

void ItemProvider::loadDataRepresentation(const TypeIdentifier& type, DataHandler handler) const
{
    const Representation* found = representationConformingTo(type);
    if (found == nullptr) {
        failLater(m_executor, std::move(handler), noRepresentation(type));
        return;
    }
    m_executor([representation = *found, handler = std::move(handler)] {
        // The file is read here, on the executor thread, so a slow disk blocks a load thread and
        // not the caller.
        if (const auto* file = std::get_if<FilePayload>(&representation.payload)) {
            if (!file->path) {
                handler(std::nullopt, noValue());
            } else if (std::optional<QByteArray> contents = readFile(*file->path)) {
                handler(std::move(contents), std::nullopt);
            } else {
                handler(std::nullopt, unreadable(*file->path));
            }
            return;
        }
        const auto& item = std::get<std::optional<ProvidedItem>>(representation.payload);
        if (!item) {
            handler(std::nullopt, noValue());
        } else if (std::optional<QByteArray> bytes = bytesOfItem(*item)) {
            handler(std::move(bytes), std::nullopt);
        } else {
            handler(std::nullopt, notConvertible());
        }
    });
}

} // namespace Platform

/*
 * Maps files and MIME types to type identifiers and decides conformance between identifiers. A
 * fixed table gives each declared type its parents and the MIME names that stand for it; lookups
 * scan it linearly. forFile picks a MIME type from the file's kind and content, and forMimeType
 * turns it into a declared identifier when its name or an alias is in the table, otherwise into a
 * "dyn.mime:" one. conformsTo walks declared parents, or for dynamic identifiers the MIME
 * database's ancestors, mapping each one back through forMimeType.
 */
#include "Platform/Items/TypeIdentifier.h"

#include "Platform/Base/SystemError.h"
#include "Platform/Files/FileOperations.h"

#include <QMimeDatabase>
#include <QStringList>
#include <array>

namespace Platform {

namespace {

// How much of a file the shared MIME database's magic is matched against, as Qt reads it.
constexpr qsizetype mimeMagicLength = 16384;

// Unused slots of the two-entry arrays are null. Every non-null parent must itself be a declared
// identifier, because declaredConformsTo dereferences its lookup without a check.
struct DeclaredType
{
    const char16_t* identifier;
    std::array<const char16_t*, 2> parents;
    std::array<const char16_t*, 2> mimeTypes;
};

// The part of the platform's type tree the extensions meet, with the MIME types that stand for
// each type in the shared MIME database.
constexpr DeclaredType declaredTypes[] = {
    {u"public.item", {}, {}},
    {u"public.content", {u"public.item"}, {}},
    {u"public.composite-content", {u"public.content"}, {}},
    {u"public.data", {u"public.item"}, {u"application/octet-stream"}},
    {u"public.directory", {u"public.item"}, {}},
    {u"public.folder", {u"public.directory"}, {u"inode/directory"}},
    {u"com.adobe.pdf", {u"public.data", u"public.composite-content"}, {u"application/pdf"}},
    {u"public.text", {u"public.data", u"public.content"}, {}},
    {u"public.plain-text", {u"public.text"}, {u"text/plain"}},
    {u"public.utf8-plain-text", {u"public.plain-text"}, {}},
    {u"public.rtf", {u"public.text"}, {u"text/rtf", u"application/rtf"}},
    {u"public.html", {u"public.text"}, {u"text/html"}},
    {u"public.json", {u"public.text"}, {u"application/json"}},
    {u"public.url", {u"public.data"}, {}},
    {u"public.file-url", {u"public.url"}, {}},
    {u"public.image", {u"public.data", u"public.content"}, {}},
    {u"public.png", {u"public.image"}, {u"image/png"}},
    {u"public.jpeg", {u"public.image"}, {u"image/jpeg"}},
    {u"com.pkware.zip-archive", {u"public.data"}, {u"application/zip"}},
    {u"org.idpf.epub-container", {u"com.pkware.zip-archive"}, {u"application/epub+zip"}},
};

constexpr QStringView dynamicMimePrefix = u"dyn.mime:";

// An exact, case-sensitive match; nullptr for any identifier outside the table.
const DeclaredType* declaredType(QStringView identifier)
{
    for (const DeclaredType& type : declaredTypes) {
        if (identifier == QStringView(type.identifier)) {
            return &type;
        }
    }
    return nullptr;
}

// No MIME name appears in two entries, so table order does not change the result.
const DeclaredType* declaredTypeForMimeName(QStringView mimeName)
{
    for (const DeclaredType& type : declaredTypes) {
        for (const char16_t* name : type.mimeTypes) {
            if (name != nullptr && mimeName == QStringView(name)) {
                return &type;
            }
        }
    }
    return nullptr;
}

// Depth-first over parents; the table has no cycles, so the recursion ends.
// org.idpf.epub-container reaches public.data through com.pkware.zip-archive.
bool declaredConformsTo(const DeclaredType& type, QStringView other)
{
    if (QStringView(type.identifier) == other) {
        return true;
    }
    for (const char16_t* parent : type.parents) {
        if (parent != nullptr && declaredConformsTo(*declaredType(parent), other)) {
            return true;
        }
    }
    return false;
}

} // namespace

TypeIdentifier::TypeIdentifier(QString identifier) : m_identifier(std::move(identifier))
{}

TypeIdentifier TypeIdentifier::pdf()
{
    return TypeIdentifier(QStringLiteral("com.adobe.pdf"));
}

TypeIdentifier TypeIdentifier::plainText()
{
    return TypeIdentifier(QStringLiteral("public.plain-text"));
}

TypeIdentifier TypeIdentifier::utf8PlainText()
{
    return TypeIdentifier(QStringLiteral("public.utf8-plain-text"));
}

TypeIdentifier TypeIdentifier::rtf()
{
    return TypeIdentifier(QStringLiteral("public.rtf"));
}

TypeIdentifier TypeIdentifier::url()
{
    return TypeIdentifier(QStringLiteral("public.url"));
}

TypeIdentifier TypeIdentifier::fileURL()
{
    return TypeIdentifier(QStringLiteral("public.file-url"));
}

TypeIdentifier TypeIdentifier::folder()
{
    return TypeIdentifier(QStringLiteral("public.folder"));
}

// Each file kind returns from the switch; a SystemError from the attributes or the prefix read
// falls through to the match by name alone.
TypeIdentifier TypeIdentifier::forFile(const QString& path)
{
    const FileOperations& files = FileOperations::system();
    const QMimeDatabase mimeTypes;
    try {
        switch (files.attributes(path).kind) {
        case FileKind::regularFile:
            // The name and up to 16384 bytes of content are weighed together, so a file whose
            // content the database recognises is typed by it even under a misleading extension.
            return forMimeType(
                mimeTypes.mimeTypeForFileNameAndData(path, files.readPrefix(path, mimeMagicLength)));
        case FileKind::folder:
            return folder();
        case FileKind::fifo:
            return forMimeType(mimeTypes.mimeTypeForName(QStringLiteral("inode/fifo")));
        case FileKind::socket:
            return forMimeType(mimeTypes.mimeTypeForName(QStringLiteral("inode/socket")));
        case FileKind::characterDevice:
            return forMimeType(mimeTypes.mimeTypeForName(QStringLiteral("inode/chardevice")));
        case FileKind::blockDevice:
            return forMimeType(mimeTypes.mimeTypeForName(QStringLiteral("inode/blockdevice")));
        }
    } catch (const SystemError&) {
        // Missing or unreadable: judged by its name alone.
    }
    // MatchExtension looks at the name only and never opens the file.
    return forMimeType(mimeTypes.mimeTypeForFile(path, QMimeDatabase::MatchExtension));
}

// The MIME name is tried first, then its aliases; a type in neither gets "dyn.mime:" plus its
// name, e.g. text/markdown becomes dyn.mime:text/markdown.
TypeIdentifier TypeIdentifier::forMimeType(const QMimeType& mimeType)
{
    if (const DeclaredType* type = declaredTypeForMimeName(mimeType.name())) {
        return TypeIdentifier(QString::fromUtf16(type->identifier));
    }
    for (const QString& alias : mimeType.aliases()) {
        if (const DeclaredType* type = declaredTypeForMimeName(alias)) {
            return TypeIdentifier(QString::fromUtf16(type->identifier));
        }
    }
    return TypeIdentifier(dynamicMimePrefix.toString() + mimeType.name());
}

// An identifier that is neither declared nor dynamic conforms only to an identical one.
bool TypeIdentifier::conformsTo(const TypeIdentifier& other) const
{
    if (m_identifier == other.m_identifier) {
        return true;
    }
    if (const DeclaredType* type = declaredType(m_identifier)) {
        return declaredConformsTo(*type, other.m_identifier);
    }
    if (!m_identifier.startsWith(dynamicMimePrefix)) {
        return false;
    }
    // Every file is data; beyond that a dynamic type conforms to what its MIME ancestors are.
    if (other.m_identifier == u"public.data" || other.m_identifier == u"public.item") {
        return true;
    }
    // allAncestors is already transitive, so a dynamic ancestor is compared by equality only,
    // while a declared one is followed through its own parents. A MIME type whose ancestors
    // include text/plain thus conforms to public.text.
    const QMimeType mimeType = QMimeDatabase().mimeTypeForName(m_identifier.mid(dynamicMimePrefix.size()));
    for (const QString& ancestor : mimeType.allAncestors()) {
        const TypeIdentifier ancestorType = forMimeType(QMimeDatabase().mimeTypeForName(ancestor));
        if (ancestorType.m_identifier.startsWith(dynamicMimePrefix)) {
            if (ancestorType == other) {
                return true;
            }
        } else if (ancestorType.conformsTo(other)) {
            return true;
        }
    }
    return false;
}

} // namespace Platform

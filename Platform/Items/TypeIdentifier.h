#pragma once

#include <QString>

class QMimeType;

namespace Platform {

// A uniform type identifier ("com.adobe.pdf", "public.plain-text") with conformance: a type
// conforms to itself and to every type above it in the type tree, e.g. public.file-url conforms
// to public.url, public.data and public.item.
//
// The declared types form a fixed tree. A file type that the tree does not name gets a dynamic
// identifier "dyn.mime:<MIME type>" whose supertypes follow the MIME type's ancestors in the
// shared MIME database. An identifier that is neither conforms only to itself.
class TypeIdentifier
{
public:
    explicit TypeIdentifier(QString identifier);

    static TypeIdentifier pdf();           // com.adobe.pdf
    static TypeIdentifier plainText();     // public.plain-text
    static TypeIdentifier utf8PlainText(); // public.utf8-plain-text
    static TypeIdentifier rtf();           // public.rtf
    static TypeIdentifier url();           // public.url
    static TypeIdentifier fileURL();       // public.file-url
    static TypeIdentifier folder();        // public.folder

    // The type of the file at path, from its content and its name; a folder is public.folder, and
    // a FIFO, socket or device has the shared MIME database's inode/ type (its content is not
    // read). A path that does not exist or cannot be read is judged by its name alone.
    static TypeIdentifier forFile(const QString& path);

    static TypeIdentifier forMimeType(const QMimeType& mimeType);

    const QString& identifier() const { return m_identifier; }

    bool conformsTo(const TypeIdentifier& other) const;

    friend bool operator==(const TypeIdentifier&, const TypeIdentifier&) = default;

private:
    QString m_identifier;
};

} // namespace Platform

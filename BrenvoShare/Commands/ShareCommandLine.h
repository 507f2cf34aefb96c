#pragma once

#include "BrenvoShare/Commands/ClipboardRead.h"
#include "Platform/Files/FileOperations.h"
#include "Platform/Items/ExtensionItem.h"
#include "Platform/Process/UsageError.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>

namespace BrenvoShare {

// What brenvo-share is asked to do with the shared items.
enum class ShareMode {
    Panel,      // no mode: open the share panel and wait for Add or Cancel
    Add,        // --add: press Add as soon as the draft has loaded, without a window
    PrintDraft, // --print-draft: print the loaded draft as JSON, then cancel
};

// The command line, parsed but not yet acted on: nothing is read and no file is looked at.
struct ShareArguments
{
    // One attachment argument, in the order given.
    struct Attachment
    {
        enum class Kind { Item, Text, Rtf };
        Kind kind;
        QString value; // the ITEM ("-" for standard input), the text, or the RTF file

        friend bool operator==(const Attachment&, const Attachment&) = default;
    };

    ShareMode mode = ShareMode::Panel;
    bool json = false;
    std::optional<QString> contentText;
    QList<Attachment> attachments;
    std::optional<QString> itemsManifest;     // --items: a file, or "-" for standard input
    std::optional<ClipboardSource> clipboard; // --clipboard or --selection: share what it holds

    friend bool operator==(const ShareArguments&, const ShareArguments&) = default;
};

using Platform::UsageError;

// Parses the arguments after the program name:
// [--add | --print-draft] [--json] [--content-text TEXT] [--text TEXT]... [--rtf FILE]...
// [--items FILE|-] [--clipboard | --selection] [ITEM]...; "--" ends the options. Throws
// UsageError.
ShareArguments parseShareArguments(const QStringList& arguments);

// The extension items the arguments name: one item holding the attachments in the order given
// with the content text, the items of the manifest, or the item of what the clipboard or the
// selection holds (read at once, see clipboardItem). Paths are taken relative to
// workingDirectory; standard input is read through readStandardInput, at most once, and a manifest
// file through `files`. Throws UsageError for a manifest that cannot be read or used and a
// clipboard that cannot be read.
QList<Platform::ExtensionItem>
extensionItems(const ShareArguments& arguments, const QString& workingDirectory,
               const std::function<QByteArray()>& readStandardInput,
               const Platform::FileOperations& files = Platform::FileOperations::system());

// The text --help prints.
QString shareUsage();

// The sentence for a panel that has no display to open on.
QString noDisplayForPanelMessage();

// All of standard input; empty when it cannot be read.
QByteArray readStandardInput();

} // namespace BrenvoShare

/*
 * Parses brenvo-share's arguments into ShareArguments, then turns them into extension items.
 * parseShareArguments walks the arguments once through ArgumentReader. It collects attachments in
 * order and sets the mode, clipboard source, manifest and content text, and nothing is read while
 * it does. checkCombination then refuses requests that conflict or name nothing. extensionItems
 * acts on the result later: a clipboard source comes first, then a manifest, and otherwise one
 * item holds every attachment with the content text. Failures of either step surface as
 * UsageError.
 */
#include "BrenvoShare/Commands/ShareCommandLine.h"

#include "BrenvoShare/Commands/ShareExitStatus.h"
#include "Platform/Base/SystemError.h"
#include "Platform/Items/ExtensionItemsFromCommandLine.h"
#include "Platform/Items/ExtensionItemsFromManifest.h"

#include <QDir>
#include <system_error>

namespace BrenvoShare {

namespace {

namespace FromCommandLine = Platform::ExtensionItemsFromCommandLine;

// A lone "-" stands for standard input. The parser takes it as an ITEM, not an option, and both
// ITEM and --items values are compared with it.
const QString standardInput = QStringLiteral("-");

// Splits "--name=value" and takes the value of "--name value" from the next argument.
class ArgumentReader
{
public:
    // Holds a reference, so the list must outlive the reader; parseShareArguments keeps both in
    // one scope.
    explicit ArgumentReader(const QStringList& arguments) : m_arguments(arguments) {}

    bool atEnd() const { return m_next >= m_arguments.size(); }
    QString next() { return m_arguments[m_next++]; }

    // For "--text=a" the inline "a" is used and nothing is consumed. For "--text a" the next
    // argument is taken even when it starts with '-', so "--text --add" gives the text "--add".
    QString valueFor(const QString& option, const std::optional<QString>& inlineValue)
    {
        if (inlineValue) {
            return *inlineValue;
        }
        // An option that needs a value but comes last, such as a trailing "--items", ends here.
        if (atEnd()) {
            throw UsageError(QStringLiteral("The option %1 needs a value.").arg(option));
        }
        return next();
    }

private:
    const QStringList& m_arguments;
    qsizetype m_next = 0;
};

void setMode(ShareArguments& parsed, ShareMode mode)
{
    // Panel is the default, so any second mode is refused, even the same one repeated, as in
    // "--add --add".
    if (parsed.mode != ShareMode::Panel) {
        throw UsageError(QStringLiteral("Give at most one of --add and --print-draft."));
    }
    parsed.mode = mode;
}

void setClipboard(ShareArguments& parsed, ClipboardSource source)
{
    // A second source is refused even when it is the same one given twice.
    if (parsed.clipboard) {
        throw UsageError(QStringLiteral("Give at most one of --clipboard and --selection."));
    }
    parsed.clipboard = source;
}

// Whether the command line names anything to share; a source of items added to the command line
// is added here.
bool namesSomethingToShare(const ShareArguments& parsed)
{
    // Only sources of content count here; --json and the mode do not.
    return !parsed.attachments.isEmpty() // ITEMs, --text and --rtf
           || parsed.contentText.has_value() || parsed.itemsManifest.has_value() ||
           parsed.clipboard.has_value();
}

// Runs once every argument has been read, so the order of options on the command line does not
// change these checks.
void checkCombination(const ShareArguments& parsed)
{
    // Only --add has an outcome to print; --json elsewhere would be silently ignored.
    if (parsed.json && parsed.mode != ShareMode::Add) {
        throw UsageError(QStringLiteral("--json can be given only with --add."));
    }
    // A clipboard source would replace everything else, because extensionItems returns the
    // clipboard item before looking at any other field.
    if (parsed.clipboard && (parsed.itemsManifest || !parsed.attachments.isEmpty() || parsed.contentText)) {
        throw UsageError(QStringLiteral("--clipboard and --selection cannot be combined with ITEMs, --text, "
                                        "--rtf, --content-text or --items."));
    }
    // A manifest likewise replaces the attachments and content text, which extensionItems would
    // never look at.
    if (parsed.itemsManifest && (!parsed.attachments.isEmpty() || parsed.contentText)) {
        throw UsageError(
            QStringLiteral("--items cannot be combined with ITEMs, --text, --rtf or --content-text."));
    }
    // Counts readers of standard input: a manifest of "-" plus each "-" ITEM. "--items - -" gives
    // two and is refused, since the first read takes all of the stream.
    qsizetype readers = parsed.itemsManifest == standardInput ? 1 : 0;
    for (const ShareArguments::Attachment& attachment : parsed.attachments) {
        if (attachment.kind == ShareArguments::Attachment::Kind::Item && attachment.value == standardInput) {
            ++readers;
        }
    }
    if (readers > 1) {
        throw UsageError(QStringLiteral("Standard input (-) can be read only once."));
    }
    // The panel says so itself; the other modes would only print the nothing-shared notice.
    if (parsed.mode != ShareMode::Panel && !namesSomethingToShare(parsed)) {
        throw UsageError(QStringLiteral("Give something to share: an ITEM, --text, --rtf, --items, "
                                        "--content-text, --clipboard or --selection."));
    }
}

// The manifest may be a FIFO (`--items <(...)`): it is read to its end, as standard input is.
QByteArray readManifest(const QString& path, const QString& workingDirectory,
                        const std::function<QByteArray()>& readStandardInput,
                        const Platform::FileOperations& files)
{
    // Standard input goes through readStandardInput, never through `files`.
    if (path == standardInput) {
        return readStandardInput();
    }
    try {
        // A relative path resolves against workingDirectory, not against the process's current
        // folder.
        return files.readStream(QDir(workingDirectory).absoluteFilePath(path));
    } catch (const Platform::SystemError& error) {
        // The errno-style code becomes its system text, e.g. "The items manifest m.json cannot be
        // read: No such file or directory."
        throw UsageError(
            QStringLiteral("The items manifest %1 cannot be read: %2.")
                .arg(path, QString::fromStdString(std::generic_category().message(error.code()))));
    }
}

} // namespace

ShareArguments parseShareArguments(const QStringList& arguments)
{
    using Kind = ShareArguments::Attachment::Kind;
    ShareArguments parsed;
    ArgumentReader reader(arguments);
    // Once set by "--", every later argument is an ITEM, even "--add" or "-x".
    bool optionsEnded = false;
    while (!reader.atEnd()) {
        const QString argument = reader.next();
        // A lone "-" and anything not led by '-' are ITEMs; "-x" goes on as an option and fails
        // below as unknown.
        if (optionsEnded || argument == standardInput || !argument.startsWith(u'-')) {
            parsed.attachments.append({Kind::Item, argument});
            continue;
        }
        // Splits at the first '=': "--text=a=b" gives option "--text" and value "a=b", and
        // "--text=" gives an empty value rather than none.
        const qsizetype equals = argument.indexOf(u'=');
        const QString option = equals < 0 ? argument : argument.left(equals);
        const std::optional<QString> inlineValue =
            equals < 0 ? std::nullopt : std::optional<QString>(argument.mid(equals + 1));
        const bool takesValue =
            option == u"--content-text" || option == u"--text" || option == u"--rtf" || option == u"--items";
        // Flags given a value, such as "--add=1" or "--=x", are refused before the option is
        // matched.
        if (inlineValue && !takesValue) {
            throw UsageError(QStringLiteral("The option %1 takes no value.").arg(option));
        }
        if (option == u"--") {
            optionsEnded = true;
        } else if (option == u"--add") {
            setMode(parsed, ShareMode::Add);
        } else if (option == u"--print-draft") {
            setMode(parsed, ShareMode::PrintDraft);
        } else if (option == u"--clipboard") {
            setClipboard(parsed, ClipboardSource::Clipboard);
        } else if (option == u"--selection") {
            setClipboard(parsed, ClipboardSource::Selection);
        } else if (option == u"--json") {
            parsed.json = true;
        } else if (option == u"--content-text") {
            // --content-text and --items refuse a repeat, while --text and --rtf append one
            // attachment per use.
            if (parsed.contentText) {
                throw UsageError(QStringLiteral("Give --content-text at most once."));
            }
            parsed.contentText = reader.valueFor(option, inlineValue);
        } else if (option == u"--text") {
            parsed.attachments.append({Kind::Text, reader.valueFor(option, inlineValue)});
        } else if (option == u"--rtf") {
            parsed.attachments.append({Kind::Rtf, reader.valueFor(option, inlineValue)});
        } else if (option == u"--items") {
            if (parsed.itemsManifest) {
                throw UsageError(QStringLiteral("Give --items at most once."));
            }
            parsed.itemsManifest = reader.valueFor(option, inlineValue);
        } else {
            throw UsageError(QStringLiteral("Unknown option %1.").arg(option));
        }
    }
    checkCombination(parsed);
    return parsed;
}

QList<Platform::ExtensionItem> extensionItems(const ShareArguments& arguments,
                                              const QString& workingDirectory,
                                              const std::function<QByteArray()>& readStandardInput,
                                              const Platform::FileOperations& files)
{
    // The clipboard or selection is read now; checkCombination has made sure no other source was
    // given with it.
    if (arguments.clipboard) {
        return {clipboardItem(*arguments.clipboard)};
    }
    if (arguments.itemsManifest) {
        try {
            return Platform::extensionItemsFromManifest(
                readManifest(*arguments.itemsManifest, workingDirectory, readStandardInput, files),
                workingDirectory);
        } catch (const Platform::ManifestError& error) {
            // Manifest errors keep their message but become UsageError, the one error type this
            // function lets out for a bad manifest.
            throw UsageError(error.message());
        }
    }
    // One item carries the content text, or none, plus every attachment in argument order; with
    // only --content-text it has no attachments.
    Platform::ExtensionItem item{arguments.contentText, {}};
    for (const ShareArguments::Attachment& attachment : arguments.attachments) {
        switch (attachment.kind) {
        case ShareArguments::Attachment::Kind::Item:
            // A "-" ITEM takes all of standard input as bytes for attachmentForUtf8Bytes. Any
            // other ITEM goes to attachmentForArgument with the working directory.
            item.attachments.append(
                attachment.value == standardInput
                    ? FromCommandLine::attachmentForUtf8Bytes(readStandardInput())
                    : FromCommandLine::attachmentForArgument(attachment.value, workingDirectory));
            break;
        case ShareArguments::Attachment::Kind::Text:
            item.attachments.append(FromCommandLine::attachmentForText(attachment.value));
            break;
        case ShareArguments::Attachment::Kind::Rtf:
            // The RTF path is handed on with workingDirectory, so a relative path resolves there.
            item.attachments.append(
                FromCommandLine::attachmentForRtfFile(attachment.value, workingDirectory));
            break;
        }
    }
    // This branch always returns exactly one item, even when it holds no text and no attachments.
    return {item};
}

// One synopsis line: help2man makes the man page's SYNOPSIS from it, and a wrapped line would
// land in the DESCRIPTION. The options list names each option's value; help2man makes "Options:"
// the page's OPTIONS and the last list, "Exit status:", its EXIT STATUS.
QString shareUsage()
{
    // The statuses listed here are the values of ShareExitStatus, 0 to 4.
    return QStringLiteral(
        "Usage: brenvo-share [OPTION]... [ITEM]...\n"
        "Shares ITEMs (paths of files, web links; - for text on standard input) with Brenvo.\n"
        "Without --add or --print-draft, opens the share panel.\n"
        "\n"
        "Options:\n"
        "  --add                add the share as soon as it has loaded, without a window\n"
        "  --print-draft        print the loaded share as JSON, then cancel\n"
        "  --json               with --add, print the outcome as JSON\n"
        "  --content-text TEXT  the text that comes with the shared items\n"
        "  --text TEXT          add a plain-text attachment (repeatable)\n"
        "  --rtf FILE           add an RTF document read from FILE (repeatable)\n"
        "  --items FILE|-       read the extension items from a JSON manifest instead\n"
        "  --clipboard          share what was copied to the clipboard instead\n"
        "  --selection          share the text last selected (the primary selection) instead\n"
        "  --help               print this help and end\n"
        "  --version            print the version and end\n"
        "\n"
        "Exit status:\n"
        "  0  the share was added (or the draft printed)\n"
        "  1  cancelled\n"
        "  2  wrong usage, or no display for the panel\n"
        "  3  nothing usable was shared\n"
        "  4  Add failed\n");
}

QString noDisplayForPanelMessage()
{
    return QStringLiteral("There is no display for the share panel; use --add to add without it.");
}

// A read error yields empty bytes instead of an exception, so callers see a failed read as empty
// input.
QByteArray readStandardInput()
{
    try {
        return Platform::FileOperations::system().readStandardInput();
    } catch (const Platform::SystemError&) {
        return {};
    }
}

} // namespace BrenvoShare

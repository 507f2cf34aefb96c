// brenvo-defaults: reads and writes a defaults suite the way the Brenvo programs do.
//
//   brenvo-defaults read SUITE [KEY]
//   brenvo-defaults write SUITE KEY [-string S | -data HEX | -data-file FILE | -array S... |
//                                    -int N | -float X | -bool true|false | VALUE]
//   brenvo-defaults delete SUITE [KEY]
//
// Exit status: 0 done; 1 the suite cannot be opened, the key does not exist, or reading or
// writing failed; 2 wrong usage.
#include "Platform/Base/SystemError.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Files/FileOperations.h"
#include "Platform/Files/StandardPaths.h"
#include "Platform/Process/ProgramEntry.h"
#include "Platform/Process/UsageError.h"

#include <QJsonDocument>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <optional>

using Platform::DefaultsValue;
using Platform::UserDefaults;

namespace {

// Returned by the body in main after a Failure or SystemError is printed; run returns 0 on
// success.
constexpr int statusFailed = 1;

const char program[] = "brenvo-defaults";

// help2man makes "Commands:" and "Values of write:" subsections of the man page's DESCRIPTION,
// "Options:" its OPTIONS and the last list, "Exit status:", its EXIT STATUS.
const char usage[] =
    "Usage: brenvo-defaults read SUITE [KEY]\n"
    "  or:  brenvo-defaults write SUITE KEY [-string S | -data HEX | -data-file FILE | -array S... | -int N "
    "| -float X | -bool true|false | VALUE]\n"
    "  or:  brenvo-defaults delete SUITE [KEY]\n"
    "Reads and writes a defaults suite ($XDG_DATA_HOME/group-containers/SUITE/defaults.sqlite3)\n"
    "the way the Brenvo programs do. Reading creates nothing.\n"
    "\n"
    "Commands:\n"
    "  read SUITE KEY    print the value: a string as it is, data as lower-case hexadecimal,\n"
    "                    a date in ISO 8601 (UTC), an array or dictionary as compact JSON\n"
    "  read SUITE        print each key, its type and its value, separated by tabs\n"
    "  write SUITE KEY   store the value that follows (without a type, VALUE as a string)\n"
    "  delete SUITE KEY  remove the key\n"
    "  delete SUITE      remove every key\n"
    "\n"
    "Values of write:\n"
    "  -string S         the string S\n"
    "  -data HEX         the bytes written in hexadecimal\n"
    "  -data-file FILE   the bytes of FILE; - reads them from standard input\n"
    "  -array S...       an array of the strings that follow\n"
    "  -int N            the integer N\n"
    "  -float X          the floating-point number X\n"
    "  -bool true|false  a boolean\n"
    "\n"
    "Options:\n"
    "  --help     print this help and end\n"
    "  --version  print the version and end\n"
    "\n"
    "Exit status:\n"
    "  0  done\n"
    "  1  the suite does not exist or cannot be opened, the key does not exist, or\n"
    "     reading or writing failed\n"
    "  2  wrong usage\n";

// A failure that ends the program with its message and statusFailed.
struct Failure
{
    QString message;
};

// Writes the text as UTF-8 with no newline added; callers append their own.
void print(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

// Compact output has no spaces or line breaks, for example ["a","b"] or {"k":1}.
QString json(const QJsonDocument& document)
{
    return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}

// The value as read prints it: strings as they are, data as lower-case hex, dates in ISO 8601
// (UTC), arrays and dictionaries as compact JSON.
QString shown(const DefaultsValue& value)
{
    if (const auto* text = std::get_if<QString>(&value)) {
        return *text;
    }
    if (const auto* bytes = std::get_if<QByteArray>(&value)) {
        return QString::fromLatin1(bytes->toHex());
    }
    if (const auto* number = std::get_if<qint64>(&value)) {
        return QString::number(*number);
    }
    if (const auto* number = std::get_if<double>(&value)) {
        // FloatingPointShortest gives the fewest digits that read back as the same double, so 0.1
        // prints as 0.1.
        return QString::number(*number, 'g', QLocale::FloatingPointShortest);
    }
    if (const auto* flag = std::get_if<bool>(&value)) {
        return *flag ? QStringLiteral("true") : QStringLiteral("false");
    }
    if (const auto* date = std::get_if<Platform::Date>(&value)) {
        return date->toDateTime().toString(Qt::ISODateWithMs);
    }
    if (const auto* array = std::get_if<QJsonArray>(&value)) {
        return json(QJsonDocument(*array));
    }
    // Reached only when no earlier alternative matched; std::get throws std::bad_variant_access if
    // the value is not a QJsonObject.
    return json(QJsonDocument(std::get<QJsonObject>(value)));
}

// One line of a whole-suite listing: key, type and value; strings quoted as JSON so that every
// entry stays on its line.
QString listed(const QString& key, const DefaultsValue& value)
{
    // A string is wrapped in a one-element array, serialized, and stripped of its brackets, so
    // "a", newline, "b" becomes "a\nb" in quotes with the newline escaped, keeping each entry on
    // one line.
    const QString text = std::holds_alternative<QString>(value)
                             ? json(QJsonDocument(QJsonArray{std::get<QString>(value)})).chopped(1).mid(1)
                             : shown(value);
    // Each entry becomes key, type name and value text, separated by tabs and ended with a
    // newline.
    return key + QLatin1Char('\t') + Platform::defaultsTypeName(value) + QLatin1Char('\t') + text +
           QLatin1Char('\n');
}

QByteArray readStandardInput()
{
    // Any SystemError becomes a Failure with a fixed sentence, so the system's own reason is not
    // printed.
    try {
        return Platform::FileOperations::system().readStandardInput();
    } catch (const Platform::SystemError&) {
        throw Failure{QStringLiteral("Standard input cannot be read.")};
    }
}

// The value that the write arguments after the key describe.
DefaultsValue parseValue(const QStringList& arguments)
{
    // Triggered by "write SUITE KEY" with nothing after the key.
    if (arguments.isEmpty()) {
        throw Platform::UsageError(QStringLiteral("write needs a value."));
    }
    const QString& flag = arguments.front();
    // -array takes every following argument, including none, so "-array" alone stores an empty
    // array.
    if (flag == QLatin1String("-array")) {
        return Platform::defaultsStringArray(arguments.mid(1));
    }
    // A bare value is stored as a string: "write S K hello" stores "hello", and "write S K hello
    // world" is refused; a string that starts with '-' needs -string.
    if (!flag.startsWith(QLatin1Char('-'))) {
        if (arguments.size() != 1) {
            throw Platform::UsageError(QStringLiteral("write takes one value."));
        }
        return flag;
    }
    // Every other flag takes exactly one argument, so "-int" or "-int 1 2" is refused here; a
    // misspelled flag with the wrong count also ends here rather than at "Unknown value type".
    if (arguments.size() != 2) {
        throw Platform::UsageError(QStringLiteral("%1 takes one value.").arg(flag));
    }
    const QString& text = arguments.at(1);
    // Shared by the -int and -float parses below.
    bool ok = false;
    if (flag == QLatin1String("-string")) {
        return text;
    }
    if (flag == QLatin1String("-data")) {
        const QByteArray hex = text.toLatin1();
        // Example: "0aFF" has even length and only hex digits, so it gives the bytes 0x0a 0xff;
        // "abc" fails on its odd length.
        const bool isHex = hex.size() % 2 == 0 && std::all_of(hex.begin(), hex.end(), [](char c) {
                               return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                           });
        if (!isHex || text.size() != hex.size()) {
            throw Platform::UsageError(QStringLiteral("-data needs an even number of hexadecimal digits."));
        }
        return QByteArray::fromHex(hex);
    }
    if (flag == QLatin1String("-data-file")) {
        if (text == QLatin1String("-")) {
            return readStandardInput();
        }
        return Platform::FileOperations().readFile(text);
    }
    if (flag == QLatin1String("-int")) {
        // Parses base 10, so "12" passes while "1.5", an empty string, or a number beyond qint64
        // leaves ok false.
        const qint64 number = text.toLongLong(&ok);
        if (!ok) {
            throw Platform::UsageError(QStringLiteral("-int needs a whole number, not \"%1\".").arg(text));
        }
        return number;
    }
    if (flag == QLatin1String("-float")) {
        const double number = text.toDouble(&ok);
        if (!ok || std::isnan(number)) {
            throw Platform::UsageError(QStringLiteral("-float needs a number, not \"%1\".").arg(text));
        }
        return number;
    }
    if (flag == QLatin1String("-bool")) {
        // Lowered first, so "Yes", "TRUE" and "1" all store true.
        const QString word = text.toLower();
        if (word == QLatin1String("true") || word == QLatin1String("yes") || word == QLatin1String("1")) {
            return true;
        }
        if (word == QLatin1String("false") || word == QLatin1String("no") || word == QLatin1String("0")) {
            return false;
        }
        throw Platform::UsageError(QStringLiteral("-bool needs true or false, not \"%1\".").arg(text));
    }
    // A flag that starts with '-' and matches none of the above, such as "-date x".
    throw Platform::UsageError(QStringLiteral("Unknown value type %1.").arg(flag));
}

UserDefaults openSuite(const QString& suite)
{
    // When open gives nothing, the result is a Failure and exit status 1.
    std::optional<UserDefaults> defaults = UserDefaults::open(suite);
    if (!defaults) {
        throw Failure{QStringLiteral("The suite \"%1\" cannot be opened.").arg(suite)};
    }
    return std::move(*defaults);
}

// Reading creates nothing: a suite that does not exist stays that way.
UserDefaults openSuiteForReading(const QString& suite)
{
    // These checks run in order, so a suite with no container path, a missing suite and an
    // unreadable suite each get their own message.
    if (!Platform::StandardPaths::groupContainerPath(suite)) {
        throw Failure{QStringLiteral("The suite \"%1\" cannot be opened.").arg(suite)};
    }
    if (!UserDefaults::exists(suite)) {
        throw Failure{QStringLiteral("The suite \"%1\" does not exist.").arg(suite)};
    }
    std::optional<UserDefaults> defaults = UserDefaults::openForReading(suite);
    if (!defaults) {
        throw Failure{QStringLiteral("The suite \"%1\" cannot be read.").arg(suite)};
    }
    return std::move(*defaults);
}

Failure missingKey(const QString& suite, const QString& key)
{
    return Failure{QStringLiteral("The key \"%1\" does not exist in the suite \"%2\".").arg(key, suite)};
}

void read(const QString& suite, const std::optional<QString>& key)
{
    const UserDefaults defaults = openSuiteForReading(suite);
    if (!key) {
        // Each entry prints one line; an empty suite prints nothing and still ends with status 0.
        for (const auto& [name, value] : defaults.entries()) {
            print(stdout, listed(name, value));
        }
        return;
    }
    const std::optional<DefaultsValue> value = defaults.value(*key);
    if (!value) {
        // A missing key ends with status 1 through Failure, and nothing is printed to standard
        // output.
        throw missingKey(suite, *key);
    }
    print(stdout, shown(*value) + QLatin1Char('\n'));
}

void remove(const QString& suite, const std::optional<QString>& key)
{
    UserDefaults defaults = openSuite(suite);
    if (!key) {
        // With no key, the whole suite is cleared.
        defaults.clear();
    } else if (!defaults.remove(*key)) {
        throw missingKey(suite, *key);
    }
}

int run(const QStringList& arguments)
{
    // "read" alone or no arguments at all end here with a usage error.
    if (arguments.size() < 2) {
        throw Platform::UsageError(QStringLiteral("Too few arguments."));
    }
    const QString& command = arguments.at(0);
    const QString& suite = arguments.at(1);
    // The third argument is the key for every command.
    const std::optional<QString> key = arguments.size() > 2 ? std::optional(arguments.at(2)) : std::nullopt;
    if (command == QLatin1String("write")) {
        if (!key) {
            throw Platform::UsageError(QStringLiteral("write needs a key."));
        }
        // The value is checked before the suite is touched.
        const DefaultsValue value = parseValue(arguments.mid(3));
        // The value is set through a temporary returned by openSuite.
        openSuite(suite).set(*key, value);
        return 0;
    }
    // write is handled above because it takes more arguments; read and delete allow at most a
    // suite and a key, so "read S K extra" is refused.
    if (arguments.size() > 3) {
        throw Platform::UsageError(QStringLiteral("Too many arguments."));
    }
    if (command == QLatin1String("read")) {
        read(suite, key);
    } else if (command == QLatin1String("delete")) {
        remove(suite, key);
    } else {
        // The command is checked only after the count, so "foo S K X" reports too many arguments
        // rather than an unknown command.
        throw Platform::UsageError(QStringLiteral("Unknown command \"%1\".").arg(command));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const Platform::ProgramEntry entry(QString::fromLatin1(program), QString::fromLatin1(usage));
    return entry.run(argc, argv, [](const QStringList& arguments) {
        // A Failure or SystemError prints "brenvo-defaults: " and its message on stderr and
        // returns 1; a UsageError is not caught here and leaves the lambda to entry.run.
        try {
            return run(arguments);
        } catch (const Failure& failure) {
            print(stderr, QStringLiteral("brenvo-defaults: ") + failure.message + QLatin1Char('\n'));
        } catch (const Platform::SystemError& error) {
            print(stderr,
                  QStringLiteral("brenvo-defaults: ") + QString::fromUtf8(error.what()) + QLatin1Char('\n'));
        }
        return statusFailed;
    });
}

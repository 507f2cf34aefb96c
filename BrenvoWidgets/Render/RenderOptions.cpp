/*
 * Turns the arguments after `render` into RenderOptions, or into a sentence saying what is wrong.
 * QCommandLineParser does the tokenizing. This code then rejects positional arguments and repeated
 * options, maps the enum-valued options through their name tables, checks the scale's range and
 * requires -o to carry a path. The first problem found is the one returned, and options not given
 * keep the struct's defaults.
 */
#include "BrenvoWidgets/Render/RenderOptions.h"

#include <QCommandLineParser>
#include <cmath>

namespace BrenvoWidgets {

namespace {

// For example, the option "scale" with the value "0" gives: Invalid value "0" for --scale: use a
// number above 0 and at most 8.
QString invalidValue(const QString& option, const QString& value, const QString& allowed)
{
    return QStringLiteral("Invalid value \"%1\" for --%2: use %3.").arg(value, option, allowed);
}

// "a, b or c".
QString alternatives(QStringList names)
{
    // The last name is taken off so that it can be joined with "or": {"png", "svg", "tree"} gives
    // "png, svg or tree", and a single name comes back alone. Needs at least one name.
    const QString last = names.takeLast();
    return names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

// Reads a set option's value into `into`. Returns the sentence to show when the value is not one
// of `names`, else none.
template <typename Enum, std::size_t Count>
std::optional<QString> readChoice(const QCommandLineParser& parser, const QCommandLineOption& option,
                                  const Platform::EnumNames<Enum, Count>& names, Enum& into)
{
    // An option that was not given leaves `into` at its default and is no error.
    if (!parser.isSet(option)) {
        return std::nullopt;
    }
    // The table maps the text to its enum value; a value not in the table, such as --format jpeg,
    // yields none.
    const std::optional<Enum> chosen = names.value(parser.value(option));
    if (!chosen) {
        // The sentence names the option by its first name and lists every allowed value.
        return invalidValue(option.names().first(), parser.value(option), alternatives(names.names()));
    }
    into = *chosen;
    return std::nullopt;
}

} // namespace

// Uses its own table, so the tree format is written with the extension json, while png and svg
// keep their names.
QString RenderOptions::fileExtension() const
{
    return renderFormatExtensions.name(format);
}

std::variant<RenderOptions, QString> parseRenderOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption kind(QStringLiteral("kind"), {}, QStringLiteral("KIND"));
    const QCommandLineOption request(QStringLiteral("request"), {}, QStringLiteral("REQUEST"));
    const QCommandLineOption preview(QStringLiteral("preview"));
    const QCommandLineOption appearance(QStringLiteral("appearance"), {}, QStringLiteral("APPEARANCE"));
    const QCommandLineOption scale(QStringLiteral("scale"), {}, QStringLiteral("N"));
    const QCommandLineOption format(QStringLiteral("format"), {}, QStringLiteral("FORMAT"));
    const QCommandLineOption output(QStringLiteral("o"), {}, QStringLiteral("PATH"));
    parser.addOptions({kind, request, preview, appearance, scale, format, output});

    // QCommandLineParser takes the first element as the program name, so "render" is put in front
    // to keep the first real argument from being dropped.
    if (!parser.parse(QStringList{QStringLiteral("render")} + arguments)) {
        // Unknown options and options missing their value end parsing here with Qt's own message.
        return parser.errorText();
    }
    if (!parser.positionalArguments().isEmpty()) {
        return QStringLiteral("Unexpected argument \"%1\".").arg(parser.positionalArguments().first());
    }
    // The parser keeps every occurrence, and value() returns only the last one, so a repeated
    // option is rejected instead of silently overriding the earlier one. The --preview flag is
    // left out because repeating it changes nothing. One-letter names are shown with a single
    // dash, as -o; the others are shown with two, as --kind.
    for (const QCommandLineOption* single : {&kind, &request, &appearance, &scale, &format, &output}) {
        if (parser.values(*single).size() > 1) {
            return QStringLiteral("The option %1 is given more than once.")
                .arg(single->names().first().size() == 1 ? QStringLiteral("-") + single->names().first()
                                                         : QStringLiteral("--") + single->names().first());
        }
    }

    RenderOptions options;
    if (parser.isSet(kind)) {
        options.kind = parser.value(kind);
    }
    if (auto error = readChoice(parser, request, renderRequestNames, options.request)) {
        return *error;
    }
    options.preview = parser.isSet(preview);
    if (auto error = readChoice(parser, appearance, Platform::appearanceNames, options.appearance)) {
        return *error;
    }
    if (parser.isSet(scale)) {
        bool ok = false;
        const double value = parser.value(scale).toDouble(&ok);
        // The bound keeps a mistyped scale from asking for an image of gigabytes.
        if (!ok || !std::isfinite(value) || value <= 0 || value > RenderOptions::maximumScale) {
            return invalidValue(
                QStringLiteral("scale"), parser.value(scale),
                QStringLiteral("a number above 0 and at most %1").arg(RenderOptions::maximumScale));
        }
        options.scale = value;
    }
    if (auto error = readChoice(parser, format, renderFormatNames, options.format)) {
        return *error;
    }
    if (parser.isSet(output)) {
        // Written as -o "", the option counts as set but has an empty value, which would leave no
        // file name.
        if (parser.value(output).isEmpty()) {
            return QStringLiteral("The option -o needs a path.");
        }
        options.output = parser.value(output);
    }
    return options;
}

} // namespace BrenvoWidgets

#include "BrenvoWidgets/Render/RenderOptions.h"

#include <QCommandLineParser>
#include <cmath>

namespace BrenvoWidgets {

namespace {

template <typename Value>
std::optional<Value> choice(const QString& text, std::initializer_list<std::pair<const char*, Value>> choices)
{
    for (const auto& [name, value] : choices) {
        if (text == QLatin1String(name)) {
            return value;
        }
    }
    return std::nullopt;
}

QString invalidValue(const QString& option, const QString& value, const QString& allowed)
{
    return QStringLiteral("Invalid value \"%1\" for --%2: use %3.").arg(value, option, allowed);
}

} // namespace

QString RenderOptions::fileExtension() const
{
    switch (format) {
    case Format::png:
        return QStringLiteral("png");
    case Format::svg:
        return QStringLiteral("svg");
    case Format::tree:
        return QStringLiteral("json");
    }
    return {};
}

std::variant<RenderOptions, QString> parseRenderOptions(const QStringList& arguments)
{
    using Request = RenderOptions::Request;
    using Format = RenderOptions::Format;

    QCommandLineParser parser;
    const QCommandLineOption kind(QStringLiteral("kind"), {}, QStringLiteral("KIND"));
    const QCommandLineOption request(QStringLiteral("request"), {}, QStringLiteral("REQUEST"));
    const QCommandLineOption preview(QStringLiteral("preview"));
    const QCommandLineOption appearance(QStringLiteral("appearance"), {}, QStringLiteral("APPEARANCE"));
    const QCommandLineOption scale(QStringLiteral("scale"), {}, QStringLiteral("N"));
    const QCommandLineOption format(QStringLiteral("format"), {}, QStringLiteral("FORMAT"));
    const QCommandLineOption output(QStringLiteral("o"), {}, QStringLiteral("PATH"));
    parser.addOptions({kind, request, preview, appearance, scale, format, output});

    if (!parser.parse(QStringList{QStringLiteral("render")} + arguments)) {
        return parser.errorText();
    }
    if (!parser.positionalArguments().isEmpty()) {
        return QStringLiteral("Unexpected argument \"%1\".").arg(parser.positionalArguments().first());
    }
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
    if (parser.isSet(request)) {
        const auto chosen = choice<Request>(parser.value(request), {{"placeholder", Request::placeholder},
                                                                    {"snapshot", Request::snapshot},
                                                                    {"timeline", Request::timeline}});
        if (!chosen) {
            return invalidValue(QStringLiteral("request"), parser.value(request),
                                QStringLiteral("placeholder, snapshot or timeline"));
        }
        options.request = *chosen;
    }
    options.preview = parser.isSet(preview);
    if (parser.isSet(appearance)) {
        const auto chosen =
            choice<Platform::Appearance>(parser.value(appearance), {{"light", Platform::Appearance::light},
                                                                    {"dark", Platform::Appearance::dark}});
        if (!chosen) {
            return invalidValue(QStringLiteral("appearance"), parser.value(appearance),
                                QStringLiteral("light or dark"));
        }
        options.appearance = *chosen;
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
    if (parser.isSet(format)) {
        const auto chosen = choice<Format>(
            parser.value(format), {{"png", Format::png}, {"svg", Format::svg}, {"tree", Format::tree}});
        if (!chosen) {
            return invalidValue(QStringLiteral("format"), parser.value(format),
                                QStringLiteral("png, svg or tree"));
        }
        options.format = *chosen;
    }
    if (parser.isSet(output)) {
        if (parser.value(output).isEmpty()) {
            return QStringLiteral("The option -o needs a path.");
        }
        options.output = parser.value(output);
    }
    return options;
}

} // namespace BrenvoWidgets

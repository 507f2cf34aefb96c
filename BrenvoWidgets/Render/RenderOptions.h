#pragma once

#include "Platform/Base/EnumNames.h"
#include "Platform/ViewKit/Color.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace BrenvoWidgets {

// What `brenvo-widgets render` is asked to draw, and how.
struct RenderOptions
{
    enum class Request { placeholder, snapshot, timeline };
    enum class Format { png, svg, tree };

    std::optional<QString> kind; // none: every widget of the bundle
    Request request = Request::timeline;
    bool preview = false;
    Platform::Appearance appearance = Platform::Appearance::light;
    double scale = 1;
    Format format = Format::png;
    std::optional<QString> output; // the file with a kind, else the folder; none: the current folder

    static constexpr double maximumScale = 8;

    // The file name extension of the format (renderFormatExtensions).
    QString fileExtension() const;
};

// The values --request and --format take.
inline constexpr auto renderRequestNames = Platform::enumNames<RenderOptions::Request>({
    {RenderOptions::Request::placeholder, "placeholder"},
    {RenderOptions::Request::snapshot, "snapshot"},
    {RenderOptions::Request::timeline, "timeline"},
});
inline constexpr auto renderFormatNames = Platform::enumNames<RenderOptions::Format>({
    {RenderOptions::Format::png, "png"},
    {RenderOptions::Format::svg, "svg"},
    {RenderOptions::Format::tree, "tree"},
});
// The file name extension each format is written with.
inline constexpr auto renderFormatExtensions = Platform::enumNames<RenderOptions::Format>({
    {RenderOptions::Format::png, "png"},
    {RenderOptions::Format::svg, "svg"},
    {RenderOptions::Format::tree, "json"},
});

// Reads the arguments that follow `render`. Returns the options, or a sentence saying what is
// wrong with the arguments.
std::variant<RenderOptions, QString> parseRenderOptions(const QStringList& arguments);

} // namespace BrenvoWidgets

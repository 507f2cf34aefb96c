#pragma once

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

    // The file name extension of the format: "png", "svg" or "json".
    QString fileExtension() const;
};

// Reads the arguments that follow `render`. Returns the options, or a sentence saying what is
// wrong with the arguments.
std::variant<RenderOptions, QString> parseRenderOptions(const QStringList& arguments);

} // namespace BrenvoWidgets

#pragma once

#include "BrenvoWidgets/Commands/StatusLine.h"
#include "Platform/Base/EnumNames.h"

#include <QString>

namespace BrenvoWidgets {

// How a status line is written for the program that shows it.
enum class StatusLineFormat {
    text,     // the text alone, for any bar that shows what a command prints (Polybar)
    waybar,   // a custom module's JSON: text and tooltip as Pango markup, the state as class and alt
    i3blocks, // a block's JSON (format=json): full_text and short_text
};

// The names the command line accepts; names() lists them in the order the usage text gives.
inline constexpr auto statusLineFormatNames = Platform::enumNames<StatusLineFormat>({
    {StatusLineFormat::text, "text"},
    {StatusLineFormat::waybar, "waybar"},
    {StatusLineFormat::i3blocks, "i3blocks"},
});

// The line in that format, on one line (no line break in it or after it), so that a bar reading
// one status per line never sees half of one.
QString formattedStatusLine(const StatusLine& line, StatusLineFormat format);

} // namespace BrenvoWidgets

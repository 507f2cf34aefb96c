/*
 * Maps each font weight to its name as a QString, giving the same strings as fontWeightNames.
 */
#include "Platform/ViewKit/Font.h"

namespace Platform {

QString fontWeightName(FontWeight weight)
{
    switch (weight) {
    case FontWeight::ultraLight:
        return QStringLiteral("ultraLight");
    case FontWeight::thin:
        return QStringLiteral("thin");
    case FontWeight::light:
        return QStringLiteral("light");
    case FontWeight::regular:
        return QStringLiteral("regular");
    case FontWeight::medium:
        return QStringLiteral("medium");
    case FontWeight::semibold:
        return QStringLiteral("semibold");
    case FontWeight::bold:
        return QStringLiteral("bold");
    case FontWeight::heavy:
        return QStringLiteral("heavy");
    case FontWeight::black:
        return QStringLiteral("black");
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer; it falls
    // back to the default weight's name.
    return QStringLiteral("regular");
}

} // namespace Platform

/*
 * Looks up a translated string by key through the shared localizer for the given locale, filling
 * any placeholders from the arguments.
 */
#include "Platform/Foundation/Localization.h"

#include "Platform/Foundation/Localizer.h"

namespace Platform {

QString localizedString(const QString& key, const Locale& locale)
{
    return Localizer::shared(locale)->string(key);
}

QString localizedFormat(const QString& key, std::initializer_list<FormatArgument> arguments,
                        const Locale& locale)
{
    return Localizer::shared(locale)->string(key, QList<FormatArgument>(arguments));
}

} // namespace Platform

/*
 * Each lookup goes to the shared Localizer for the locale's identifier; that Localizer reads its
 * tables on the first request.
 */
#include "Platform/Localization/Localization.h"

#include "Platform/Localization/Localizer.h"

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

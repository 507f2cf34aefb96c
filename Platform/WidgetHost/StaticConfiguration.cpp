/*
 * Each setter copies the configuration, replaces one gallery field and returns the copy, so calls
 * can be chained while the original stays unchanged.
 */
#include "Platform/WidgetHost/StaticConfiguration.h"

namespace Platform {

StaticConfiguration StaticConfiguration::configurationDisplayName(QString name) const
{
    StaticConfiguration copy = *this;
    copy.m_displayName = std::move(name);
    return copy;
}

StaticConfiguration StaticConfiguration::description(QString text) const
{
    StaticConfiguration copy = *this;
    copy.m_description = std::move(text);
    return copy;
}

StaticConfiguration StaticConfiguration::supportedFamilies(QList<WidgetFamily> families) const
{
    StaticConfiguration copy = *this;
    // The whole list is replaced, so an empty list offers no sizes instead of the default small
    // and medium.
    copy.m_families = std::move(families);
    return copy;
}

} // namespace Platform

/*
 * Serves the provider's three requests from its injected dependencies. The placeholder is always
 * the sample. A snapshot request falls back to the sample only in a preview. A timeline carries
 * one entry with whatever was loaded, and a reload an hour later.
 */
#include "BrenvoWidgets/Snapshot/BrenvoProvider.h"

namespace BrenvoWidgets {

BrenvoEntry BrenvoProvider::placeholder(const Platform::TimelineProviderContext&) const
{
    return placeholderEntry(m_dependencies.now);
}

void BrenvoProvider::getSnapshot(const Platform::TimelineProviderContext& context,
                                 const std::function<void(BrenvoEntry)>& completion) const
{
    std::optional<WidgetSnapshot> snapshot = m_dependencies.loadSnapshot();
    if (!snapshot && context.isPreview) {
        snapshot = placeholderEntry(m_dependencies.now).snapshot;
    }
    // Dated after loading, so that the entry's date is never earlier than the sample's.
    completion(BrenvoEntry{m_dependencies.now(), std::move(snapshot)});
}

void BrenvoProvider::getTimeline(const Platform::TimelineProviderContext&,
                                 const std::function<void(Platform::Timeline<BrenvoEntry>)>& completion) const
{
    const Platform::Date date = m_dependencies.now();
    BrenvoEntry entry{date, m_dependencies.loadSnapshot()};
    // The clock is read again here, so the hour is counted from slightly after the entry's date;
    // when the calendar gives no date, the reload falls due at once.
    std::optional<Platform::Date> reloadDate = m_dependencies.oneHourLater(m_dependencies.now());
    if (!reloadDate) {
        reloadDate = m_dependencies.now();
    }
    completion(Platform::Timeline<BrenvoEntry>{{std::move(entry)},
                                               Platform::TimelineReloadPolicy::after(*reloadDate)});
}

} // namespace BrenvoWidgets

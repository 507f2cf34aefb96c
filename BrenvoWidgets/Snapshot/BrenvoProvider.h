#pragma once

#include "BrenvoWidgets/Snapshot/BrenvoEntry.h"
#include "BrenvoWidgets/Snapshot/LoadSnapshot.h"
#include "BrenvoWidgets/Snapshot/PlaceholderEntry.h"
#include "Platform/WidgetKit/Calendar.h"
#include "Platform/WidgetKit/TimelineProvider.h"

#include <functional>
#include <optional>

namespace BrenvoWidgets {

// The timeline provider of both widgets. It loads the snapshot anew for every request and hands
// it on unclassified, in one entry dated at the moment the entry is built; the views judge its
// freshness at that date. Keeps no state between requests; safe to call from several threads at
// once when its dependencies are.
class BrenvoProvider final : public Platform::TimelineProvider<BrenvoEntry>
{
public:
    // What the provider reads from outside; the defaults are the real ones.
    struct Dependencies
    {
        std::function<std::optional<WidgetSnapshot>()> loadSnapshot = [] {
            return BrenvoWidgets::loadSnapshot();
        };
        Clock now = &Platform::Date::now;
        // The date one hour after the given one in the user's calendar, or none.
        std::function<std::optional<Platform::Date>(Platform::Date)> oneHourLater = [](Platform::Date date) {
            return Platform::Calendar::current().dateByAddingHours(1, date);
        };
    };

    BrenvoProvider() = default;
    explicit BrenvoProvider(Dependencies dependencies) : m_dependencies(std::move(dependencies)) {}

    // The sample entry; reads no store and ignores the context.
    BrenvoEntry placeholder(const Platform::TimelineProviderContext& context) const override;

    // The stored snapshot; when there is none, the sample in a preview and no snapshot otherwise.
    void getSnapshot(const Platform::TimelineProviderContext& context,
                     const std::function<void(BrenvoEntry)>& completion) const override;

    // One entry with the stored snapshot or none (never the sample, preview or not), and a reload
    // one hour after the timeline was built (at once when the calendar yields no date).
    void getTimeline(const Platform::TimelineProviderContext& context,
                     const std::function<void(Platform::Timeline<BrenvoEntry>)>& completion) const override;

private:
    Dependencies m_dependencies;
};

} // namespace BrenvoWidgets

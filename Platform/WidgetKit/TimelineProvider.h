#pragma once

#include "Platform/WidgetKit/Timeline.h"
#include "Platform/WidgetKit/TimelineEntry.h"
#include "Platform/WidgetKit/TimelineProviderContext.h"

#include <functional>

namespace Platform {

// Answers the host's three requests for one widget. The host may call from any thread, several
// calls at once. The operations with a completion call it exactly once, on the calling thread,
// before they return.
template <TimelineEntry EntryType> class TimelineProvider
{
public:
    using Entry = EntryType;

    virtual ~TimelineProvider() = default;

    // An entry to draw while the widget's real content is not known yet; quick, reads no store.
    virtual Entry placeholder(const TimelineProviderContext& context) const = 0;

    // One entry for the widget as it is now (or, in a preview, a sample).
    virtual void getSnapshot(const TimelineProviderContext& context,
                             const std::function<void(Entry)>& completion) const = 0;

    // The entries for now and later, with the moment to ask again.
    virtual void getTimeline(const TimelineProviderContext& context,
                             const std::function<void(Timeline<Entry>)>& completion) const = 0;
};

} // namespace Platform

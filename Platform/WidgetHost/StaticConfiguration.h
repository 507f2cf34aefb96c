#pragma once

#include "Platform/Base/Date.h"
#include "Platform/WidgetHost/WidgetContent.h"
#include "Platform/WidgetKit/Timeline.h"
#include "Platform/WidgetKit/TimelineProvider.h"
#include "Platform/WidgetKit/TimelineProviderContext.h"
#include "Platform/WidgetKit/TimelineReloadPolicy.h"
#include "Platform/WidgetKit/WidgetFamily.h"
#include "Platform/WidgetKit/WidgetInfo.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

namespace Platform {

// One entry as the host sees it: when it applies and what it draws.
struct HostedEntry
{
    Date date;
    WidgetContent content;
};

// A timeline as the host sees it: entries in date order and when to ask again.
struct HostedTimeline
{
    QList<HostedEntry> entries;
    TimelineReloadPolicy policy;
};

// A widget without user-editable settings: its kind, the provider that answers
// the host's requests, and the function that turns each entry into content;
// with a WidgetInfo, also what the widget gallery shows (display name,
// description) and the sizes offered. The entry type is erased, so a bundle
// holds widgets of any provider. A value; copies share the provider. The
// provider's calls run on the calling thread.
class StaticConfiguration
{
public:
    template <typename Provider, typename Content>
    StaticConfiguration(QString kind, std::shared_ptr<const Provider> provider, Content content)
        : m_kind(std::move(kind))
    {
        using Entry = typename Provider::Entry;
        auto hosted = [content](const Entry& entry) { return HostedEntry{entry.date, content(entry)}; };
        m_placeholder = [provider, hosted](const TimelineProviderContext& context) {
            return hosted(provider->placeholder(context));
        };
        m_snapshot = [provider, hosted](const TimelineProviderContext& context) {
            HostedEntry result;
            provider->getSnapshot(context, [&](Entry entry) { result = hosted(entry); });
            return result;
        };
        m_timeline = [provider, hosted](const TimelineProviderContext& context) {
            HostedTimeline result{{}, TimelineReloadPolicy::never()};
            provider->getTimeline(context, [&](Timeline<Entry> timeline) {
                for (const Entry& entry : timeline.entries) {
                    result.entries.append(hosted(entry));
                }
                result.policy = timeline.policy;
            });
            return result;
        };
    }

    // A widget as `info` declares it: its kind, gallery texts and sizes.
    template <typename Provider, typename Content>
    StaticConfiguration(const WidgetInfo& info, std::shared_ptr<const Provider> provider, Content content)
        : StaticConfiguration(info.kind, std::move(provider), std::move(content))
    {
        m_displayName = info.displayName;
        m_description = info.description;
        m_families = info.families;
    }

    const QString& kind() const { return m_kind; }
    const QString& displayName() const { return m_displayName; }
    const QString& descriptionText() const { return m_description; }
    const QList<WidgetFamily>& families() const { return m_families; }

    // The provider's three requests, each entry turned into content.
    HostedEntry placeholder(const TimelineProviderContext& context) const { return m_placeholder(context); }
    HostedEntry snapshot(const TimelineProviderContext& context) const { return m_snapshot(context); }
    HostedTimeline timeline(const TimelineProviderContext& context) const { return m_timeline(context); }

private:
    QString m_kind;
    QString m_displayName;
    QString m_description;
    QList<WidgetFamily> m_families{WidgetFamily::systemSmall, WidgetFamily::systemMedium};
    std::function<HostedEntry(const TimelineProviderContext&)> m_placeholder;
    std::function<HostedEntry(const TimelineProviderContext&)> m_snapshot;
    std::function<HostedTimeline(const TimelineProviderContext&)> m_timeline;
};

} // namespace Platform

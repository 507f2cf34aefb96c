/*
 * Builds the views of the medium garden widget. gardenHeader sets the flame and streak against the
 * due count. gardenContent stacks that header over heatGrid and, when stale, the age line, then
 * merges them into one accessibility element read as the summary. heatGrid pads and scales the
 * counts once, outside the GeometryReader closure, so each layout pass only works out the cell
 * side and colours. GardenWidgetView::body hands gardenContent to entryContent with `now`
 * captured, fills the offered space centred, and opens todayLink on a click.
 */
#include "BrenvoWidgets/Views/GardenWidgetView.h"

#include "BrenvoWidgets/Snapshot/AccessibilitySummary.h"
#include "BrenvoWidgets/Views/EntryContent.h"
#include "BrenvoWidgets/Views/GardenGrid.h"
#include "BrenvoWidgets/Views/SnapshotAgeLabel.h"
#include "BrenvoWidgets/Views/TodayLink.h"
#include "BrenvoWidgets/Views/WidgetPalette.h"
#include "Platform/Localization/Localization.h"

namespace BrenvoWidgets {

using namespace Platform;

namespace {

View gardenHeader(const WidgetSnapshot& snapshot)
{
    // Both sides of the header share one 12-point semibold font; the texts add monospaced digits
    // so their width stays steady as figures change.
    const Font font = Font::system(12, FontWeight::semibold);
    // Only a due count of exactly zero shows "All caught up" in the secondary grey; any other
    // value, negative included, shows "N due" in the due accent.
    const bool due = snapshot.dueCount != 0;
    return HStack({
        HStack(
            VerticalAlignment::center, 4,
            {
                Image(QStringLiteral("flame.fill"))
                    .font(font)
                    .foregroundStyle(snapshot.streak >= 1 ? WidgetPalette::accent() : WidgetPalette::muted()),
                Text(localizedFormat(QStringLiteral("%lld-day streak"), {snapshot.streak}))
                    .font(font.monospacedDigit())
                    .foregroundStyle(WidgetPalette::primaryText()),
            }),
        Spacer(),
        Text(due ? localizedFormat(QStringLiteral("%lld due"), {snapshot.dueCount})
                 : localizedString(QStringLiteral("All caught up")))
            .font(font.monospacedDigit())
            .foregroundStyle(due ? WidgetPalette::dueAccent() : WidgetPalette::secondaryText()),
    });
}

View gardenContent(const WidgetSnapshot& snapshot, bool isStale, Date now)
{
    // A stale snapshot tightens the spacing from 8 to 5 to make room for the age line; otherwise
    // an empty View() fills that slot. The grid is hidden and the children ignored, so only the
    // summary label is spoken.
    return VStack(HorizontalAlignment::leading, isStale ? 5 : 8,
                  {
                      gardenHeader(snapshot),
                      heatGrid(snapshot.heatCounts).accessibilityHidden(),
                      isStale ? SnapshotAgeLabel{snapshot.updatedAt}.body(now) : View(),
                  })
        .accessibilityElement(AccessibilityChildBehavior::ignore)
        .accessibilityLabel(accessibilitySummary(snapshot, isStale, now));
}

} // namespace

View heatGrid(const QList<qint64>& heatCounts)
{
    // Example: a history of 5 values gives 107 leading zeros, then those 5 values. The closure
    // captures both results by value and reuses them on every layout.
    const GardenGrid::Counts counts = GardenGrid::paddedCounts(heatCounts);
    const qint64 maxCount = GardenGrid::maxCount(counts);
    return GeometryReader([counts, maxCount](QSizeF space) -> View {
        // The !(side > 0) test rejects zero and NaN as well as the negative side below 45 x 18,
        // and draws nothing rather than cells with no size.
        const double side = GardenGrid::cellSide(space);
        if (!(side > 0)) {
            return View();
        }
        const auto& levels = WidgetPalette::heatLevels();
        // Example: column 2, row 3 reads index 7 x 2 + 3 = 17. With maxCount 10 and a count of 3,
        // the level is ceil(4 x 3 / 10) = ceil(1.2) = 2, which picks heatLevels()[2]. The corner
        // radius scales with the side.
        const auto cell = [&](int column, int row) {
            const qint64 count = counts[static_cast<std::size_t>(GardenGrid::cellIndex(column, row))];
            return RoundedRectangle(GardenGrid::cornerRadiusRatio * side, RoundedCornerStyle::continuous)
                .fill(levels[static_cast<std::size_t>(GardenGrid::heatLevel(count, maxCount))])
                .frame(side, side);
        };
        // The 3-point gaps match what cellSide reserves, 15 x 3 across and 6 x 3 down. Framing to
        // the whole offered space keeps the grid centred in it.
        return HStack(VerticalAlignment::top, GardenGrid::gap,
                      ForEach(GardenGrid::columns,
                              [&](int column) -> View {
                                  return VStack(HorizontalAlignment::center, GardenGrid::gap,
                                                ForEach(GardenGrid::rows,
                                                        [&](int row) -> View { return cell(column, row); }));
                              }))
            .frame(space.width(), space.height());
    });
}

View GardenWidgetView::body(Date now) const
{
    // entryContent decides which content to show. `now` is passed through only for the age line
    // and the spoken summary.
    const View content = entryContent(entry, [now](const WidgetSnapshot& snapshot, bool isStale) {
        return gardenContent(snapshot, isStale, now);
    });
    return content.frame({.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::center})
        .widgetURL(todayLink());
}

} // namespace BrenvoWidgets

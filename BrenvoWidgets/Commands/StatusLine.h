#pragma once

#include "BrenvoWidgets/Snapshot/BrenvoEntry.h"
#include "Platform/Base/Date.h"

#include <QString>

namespace BrenvoWidgets {

// What a status bar shows for one widget entry: the same figures, messages and spoken summary as
// the widgets, as one line of text.
struct StatusLine
{
    QString text;      // "6-day streak · 12 due", with " · Updated 7 hours ago" when stale
    QString shortText; // the due count alone ("12 due"), or the message's call to action
    QString tooltip;   // what assistive technologies read for the widget
    QString state;     // the freshness state: current, stale, expired or unavailable

    friend bool operator==(const StatusLine&, const StatusLine&) = default;
};

// The status line for the entry, its snapshot judged at the entry's date as the widgets judge
// it; ages are told as they are at `now`. Texts in the user's locale. Pure apart from the
// locale's string tables.
StatusLine statusLine(const BrenvoEntry& entry, Platform::Date now);

} // namespace BrenvoWidgets

#pragma once

namespace BrenvoShare {

// Removes what runs that ended without cleaning up left behind: the partial copies in
// SharedDocuments and, in fallback mode, unfinished pending lists, those that no live run holds
// locked (whatever their age).
// Call at start, before this run makes folders of its own; ignores every error.
void sweepLeftoversOfEndedRuns() noexcept;

} // namespace BrenvoShare

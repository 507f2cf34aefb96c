#pragma once

namespace BrenvoShare {

// The exit statuses of brenvo-share.
enum ShareExitStatus : int {
    exitCompleted = 0,    // the request was completed, or --print-draft printed the draft
    exitCancelled = 1,    // the request was cancelled
    exitUsage = 2,        // wrong usage, or no display for the panel
    exitNothingToAdd = 3, // nothing usable was shared; the load notice went to standard error
    exitAddFailed = 4,    // Add failed; its message went to standard error
};

} // namespace BrenvoShare

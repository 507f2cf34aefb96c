#pragma once

#include <functional>

namespace BrenvoShare {

class SharePanel;

// Called once the panel's window has been shown, before the event loop runs.
using SharePanelShown = std::function<void(SharePanel&)>;

// The panel program that brenvo-share starts when no mode is given: takes brenvo-share's command
// line, sweeps the copies of runs that are gone, and runs the share panel until Add or Cancel.
// Speaks as brenvo-share, whose command line it runs. Returns the exit status (ShareExitStatus):
// exitUsage also when there is no display to open on.
int runPanelProgram(int argc, char** argv, const SharePanelShown& shown = {});

} // namespace BrenvoShare

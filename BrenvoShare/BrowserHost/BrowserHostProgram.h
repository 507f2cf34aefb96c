#pragma once

#include <cstdio>
#include <functional>

namespace BrenvoShare {

class SharePanel;

// The native messaging host that the browser extension talks to (brenvo-share-browser-host):
// reads one share from `in` (see readBrowserShare), opens the share panel with its items as any
// other program's share opens it, and answers on `out`: "shown" once the panel is up, then
// "added" or "cancelled"; or "failed" with the sentence when the share cannot be read or the panel
// cannot start. It always answers before it ends. The browser's own arguments (the caller's
// origin, or the manifest and the extension's id) are ignored; --help and --version are answered
// as every program answers them. `shown` runs once the panel's window is up (tests drive it from there).
// Returns the exit status (ShareExitStatus).
int runBrowserHost(int argc, char** argv, std::FILE* in, std::FILE* out,
                   const std::function<void(SharePanel&)>& shown = {});

} // namespace BrenvoShare

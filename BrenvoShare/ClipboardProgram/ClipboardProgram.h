#pragma once

namespace BrenvoShare {

// The program brenvo-share-clipboard: `--clipboard` or `--selection` writes the offers of what
// that holds (clipboardOffers, encoded with Platform::encodeClipboardOffers) to standard output
// and ends with 0; an empty clipboard gives no offers. It opens no window. On Wayland it reads
// through the compositor's data control (readDataControlSelection); where the compositor has none,
// through the X display (Xwayland) if there is one, since a Wayland program without a focused
// window is given no clipboard. Without a display to read from, or with a selection the desktop
// does not keep, it writes one sentence to standard error and ends with 1; wrong usage ends
// with 2.
int runClipboardProgram(int argc, char** argv);

} // namespace BrenvoShare

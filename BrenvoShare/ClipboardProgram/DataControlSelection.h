#pragma once

#include <QClipboard>
#include <QMimeData>
#include <memory>
#include <optional>

namespace BrenvoShare {

// What the clipboard or the primary selection of the Wayland compositor that WAYLAND_DISPLAY names
// holds, read through the compositor's data-control protocol (wlroots compositors such as sway,
// and KWin, offer it): unlike a window's clipboard, it answers a program that has no window and
// no focus. Only the forms that clipboardOffers takes are received, under the names it reads them
// by (text/plain for plain text in UTF-8), each as the program that copied wrote it.
//
// Returns nullopt, having read nothing, when WAYLAND_DISPLAY is unset, names no running compositor,
// or the compositor offers no data control or no seat; empty data when nothing is held. Blocks
// until the program that holds the copy has written every form. Throws ClipboardReadError when
// the primary selection is asked of a compositor whose data control does not describe it (KWin's),
// or the connection fails while reading.
std::optional<std::unique_ptr<QMimeData>> readDataControlSelection(QClipboard::Mode mode);

} // namespace BrenvoShare

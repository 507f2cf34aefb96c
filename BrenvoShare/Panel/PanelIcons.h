#pragma once

#include <QIcon>

namespace BrenvoShare {

// The panel's icons from the desktop's freedesktop icon theme, each with a drawn fallback for a
// theme that lacks it, so the panel never shows a hole.
namespace PanelIcons {

// The Brenvo application's icon ("brenvo" in the theme); without it, the drawing that is installed
// as that icon.
QIcon applicationIcon();

// The icon for PDF documents ("application-pdf").
QIcon pdfIcon();

// The warning sign of the error row ("dialog-warning"), the fallback tinted `orange`.
QIcon warningIcon(const QColor& orange);

} // namespace PanelIcons

} // namespace BrenvoShare

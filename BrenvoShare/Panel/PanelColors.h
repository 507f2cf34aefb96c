#pragma once

#include <QColor>
#include <QPalette>

namespace BrenvoShare {

// The panel's named colours, read from a palette so that they follow the desktop's light or dark
// appearance. Qt has no roles for a secondary label or a separator; they are derived from the
// nearest roles the way the desktop's own widgets draw them.
struct PanelColors
{
    QColor label;          // primary text
    QColor secondaryLabel; // sizes and messages
    QColor placeholder;    // the empty text area's prompt
    QColor separator;      // the text area's border
    QColor textBackground; // the text area's fill, before its alpha
    QColor orange;         // the warning tint
    QColor errorText;      // the error line: the secondary label, strengthened to be readable
    QColor warningText;    // a warning in a document row: orange, dimmed to be readable
    bool isDark = false;

    // The least contrast of the error line and of warnings against the window.
    static constexpr qreal readableContrast = 4.5;

    static PanelColors fromPalette(const QPalette& palette);
};

} // namespace BrenvoShare

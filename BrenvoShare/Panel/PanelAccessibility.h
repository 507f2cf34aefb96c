#pragma once

namespace BrenvoShare::PanelAccessibility {

// Makes screen readers see the panel as a dialog and its error line ("share.error") as an
// alert. Installs its interfaces once per process; call before the panel is shown.
void install();

} // namespace BrenvoShare::PanelAccessibility

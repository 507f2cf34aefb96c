#pragma once

namespace Platform {

// Stops Qt's own diagnostics (such as its notes about the environment) from reaching standard
// error, where a command-line program's users expect only the program's own sentences.
void silenceQtDiagnostics();

} // namespace Platform

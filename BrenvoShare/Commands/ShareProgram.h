#pragma once

namespace BrenvoShare {

// The program brenvo-share: parses the command line, answers --help and --version, and runs
// --add or --print-draft on a QCoreApplication. For the panel it replaces itself with the panel
// program `panelProgram` (see panelProgramPath()), so that this process never loads a widget
// toolkit. Returns the exit status (ShareExitStatus).
int runShareProgram(int argc, char** argv, const char* panelProgram);

} // namespace BrenvoShare

#pragma once

#include <QString>

namespace Testing {

// Pins what a test binary depends on before Qt starts: offscreen Qt platform, UTC, the en_US
// locale, and XDG data, runtime and temporary folders inside one private folder of this process.
void pinEnvironment();

// Removes the private folder again; called once when the tests have run.
void removeSandbox();

// The private folder that pinEnvironment() made for this process.
QString sandboxDirectory();

// Absolute path of a file below tests/fixtures.
QString fixturePath(const QString& relativePath);

// Absolute path of a program built by this project (in the build tree's bin folder).
QString builtProgram(const QString& name);

} // namespace Testing

#pragma once

namespace BrenvoShare {

// Makes SIGINT, SIGTERM and SIGHUP end the program the way they would anyway (the signal's
// default action, so the parent sees the signal), but only after this process's staging folders
// are removed. Call once, early in main.
void installTerminationCleanup();

} // namespace BrenvoShare

#pragma once

namespace BrenvoShare {

// The program brenvo-share-purpose, the job behind Brenvo's entry in KDE's share menu. Purpose
// starts the entry's script with `--server SOCKET --pluginType Export --pluginPath PATH`, and the
// script starts this with the same arguments. It reads the job's input from the local socket
// SOCKET, opens brenvo-share's panel (from the PATH) on the shared files and links, waits for it
// to end and reports that end over the socket (see PurposeJob). Returns 0 once the end is
// reported, 1 when the socket cannot be used, 2 for wrong usage.
int runPurposeProgram(int argc, char** argv);

} // namespace BrenvoShare

#pragma once

#include <QStringList>

namespace Platform {

// What a confined program may still reach by path: a list of files and folders it may read
// (beneath each folder: open files for reading and list folders), and a list it may also change
// (write, create, rename, link and remove files and folders beneath each). Descriptors opened
// before the confinement stay as they are; connecting to sockets is not restricted.
struct ConfinementRules
{
    QStringList readable;
    QStringList writable;

    // What a Qt program on a desktop reads after it has started: the system's libraries, data
    // (fonts, icons, MIME types, locale data) and configuration, the user's own fonts, icons and
    // font configuration, /proc and /sys, and the string tables of the localisation. The only
    // thing it may write is /dev/null.
    static ConfinementRules forDesktopProgram();
};

} // namespace Platform

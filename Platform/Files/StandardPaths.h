#pragma once

#include <QString>
#include <optional>

namespace Platform {

// The per-user folders of the XDG base directories. Paths are absolute, without a final slash.
namespace StandardPaths {

// $XDG_DATA_HOME when it is set to an absolute path, else ~/.local/share. Creates nothing.
QString dataHome();

// Where the shared container of an app group lives: <dataHome>/group-containers/<group>. Creates
// nothing. None when group is not a plain folder name (empty, ".", "..", or holding a slash or NUL).
std::optional<QString> groupContainerPath(const QString& group);

// The folder that holds the running program's file, symbolic links resolved; empty when it
// cannot be told (no /proc).
QString runningProgramFolder();

// Where the program `name` that the running one starts is: beside it when an executable is there
// (the build tree, where every program shares one folder), else in the folder that
// `fromProgramFolder` leads to from the running program's (where the package installs it).
QString siblingProgram(const QString& name, const QString& fromProgramFolder);

// <prefix>/share/<name>: the data a program installs beside itself, for a program in <prefix>/bin
// (also the build tree's build/<preset>/bin) or a helper in <prefix>/libexec/<package>. The
// first of the two that exists, else the one for <prefix>/bin.
QString installedDataDirectory(const QString& name);

} // namespace StandardPaths

} // namespace Platform

#pragma once

#include <QString>
#include <QStringList>

namespace Platform {

// The conventions every program's command line follows (ProgramEntry applies them): --help and
// --version answer on standard output with exit status 0; a usage error is one line on standard
// error and a hint, with exit status 2.
namespace CommandLineConventions {

inline constexpr int usageStatus = 2;

enum class Request { none, help, version };

// The first of --help and --version among the arguments (after the program name) before a "--".
Request request(const QStringList& arguments);

// "PROGRAM VERSION\n", with the version of this build.
QString versionText(const QString& program);

// "Try 'PROGRAM --help' for more information.\n": the line after a usage error.
QString helpHintText(const QString& program);

// "PROGRAM: MESSAGE\n" and the help hint.
QString usageErrorText(const QString& program, const QString& message);

// "PROGRAM COMMAND: MESSAGE\n" and the help hint, for wrong usage of one of the program's commands.
QString usageErrorText(const QString& program, const QString& command, const QString& message);

} // namespace CommandLineConventions

} // namespace Platform

#pragma once

#include <QString>
#include <QStringList>

namespace Platform {

// The conventions every program's command line follows: --help and --version answer on standard
// output with exit status 0; a usage error is one line on standard error and a hint.
namespace CommandLineConventions {

// Whether option appears among the arguments (after the program name) before a "--".
bool asks(const QStringList& arguments, const QString& option);

// "PROGRAM VERSION\n", with the version of this build.
QString versionText(const QString& program);

// "Try 'PROGRAM --help' for more information.\n": the line after a usage error.
QString helpHintText(const QString& program);

// "PROGRAM: MESSAGE\n" and the help hint.
QString usageErrorText(const QString& program, const QString& message);

} // namespace CommandLineConventions

} // namespace Platform

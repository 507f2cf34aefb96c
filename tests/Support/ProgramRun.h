#pragma once

#include "Platform/Files/TextOutput.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace Testing {

// What a finished program (or a command line run in the test's process) left behind: whether it
// could be started at all, its exit status (-1 when it crashed or did not finish in time) and its
// standard output and error as UTF-8 text.
struct ProgramRun
{
    bool started = false;
    int status = -1;
    QString out;
    QString err;

    // Standard output read as one JSON object; empty when it is not one.
    QJsonObject json() const;
};

// How to start a program: what it reads, changes to the test's own environment (a value sets a
// variable, none removes it) and its working folder (the test's own when empty).
struct ProgramOptions
{
    QByteArray input;
    QList<std::pair<QString, std::optional<QString>>> environment;
    QString workingDirectory;
    int timeoutMs = 60'000;
};

// Starts program (a path, or a name looked up on PATH) and closes its standard input once the
// input is written. Does not wait: several may run at once.
std::unique_ptr<QProcess> startProgram(const QString& program, const QStringList& arguments,
                                       const ProgramOptions& options = {});

// Waits up to timeoutMs for a started program; one that does not finish is killed and fails the
// test. One that could not be started only comes back with started false.
ProgramRun finishProgram(QProcess& process, int timeoutMs = 60'000);

// Runs program to its end: startProgram, then finishProgram.
ProgramRun runProgram(const QString& program, const QStringList& arguments,
                      const ProgramOptions& options = {});

// Runs a command line in the test's process: command writes to out and err and returns the exit
// status. Exceptions pass through.
ProgramRun
runInThisProcess(const std::function<int(Platform::TextOutput& out, Platform::TextOutput& err)>& command);

} // namespace Testing

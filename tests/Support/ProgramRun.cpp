/*
 * Launches child processes with an adjusted copy of the test's environment, waits for them within
 * a time limit, and packs the status and captured output into ProgramRun. runInThisProcess fills
 * the same structure from a command run directly in the test's process. startProgram and
 * finishProgram can be called separately so that several programs run at once.
 */
#include "tests/Support/ProgramRun.h"

#include <QJsonDocument>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace Testing {

QJsonObject ProgramRun::json() const
{
    // Text that is not JSON, or that is a JSON array, gives an empty object.
    return QJsonDocument::fromJson(out.toUtf8()).object();
}

std::unique_ptr<QProcess> startProgram(const QString& program, const QStringList& arguments,
                                       const ProgramOptions& options)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : options.environment) {
        if (value) {
            environment.insert(name, *value);
        } else {
            environment.remove(name);
        }
    }
    process->setProcessEnvironment(environment);
    if (!options.workingDirectory.isEmpty()) {
        process->setWorkingDirectory(options.workingDirectory);
    }
    process->start(program, arguments);
    // Closing the write channel after the input lets the program see end of file once it has read
    // it, so a program that reads to the end does not wait forever.
    process->write(options.input);
    process->closeWriteChannel();
    return process;
}

ProgramRun finishProgram(QProcess& process, int timeoutMs)
{
    if (process.state() == QProcess::Starting) {
        process.waitForStarted(timeoutMs);
    }
    // Only a start failure returns early, with started false and status -1 taken from the
    // defaults.
    if (process.state() == QProcess::NotRunning && process.error() == QProcess::FailedToStart) {
        return ProgramRun{};
    }
    const bool finished = process.waitForFinished(timeoutMs);
    EXPECT_TRUE(finished) << process.program().toStdString() << " did not finish in time";
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    // A crash, or a kill after the time limit, gives status -1; the output captured so far is
    // still returned.
    const bool exited = finished && process.exitStatus() == QProcess::NormalExit;
    return ProgramRun{true, exited ? process.exitCode() : -1,
                      QString::fromUtf8(process.readAllStandardOutput()),
                      QString::fromUtf8(process.readAllStandardError())};
}

ProgramRun runProgram(const QString& program, const QStringList& arguments, const ProgramOptions& options)
{
    const std::unique_ptr<QProcess> process = startProgram(program, arguments, options);
    return finishProgram(*process, options.timeoutMs);
}

ProgramRun
runInThisProcess(const std::function<int(Platform::TextOutput& out, Platform::TextOutput& err)>& command)
{
    ProgramRun result;
    result.started = true;
    Platform::TextOutput out;
    Platform::TextOutput err;
    result.status = command(out, err);
    result.out = out.text();
    result.err = err.text();
    return result;
}

} // namespace Testing

/*
 * Wraps a program's main: run turns argv into QStrings, answers --help and --version itself, and
 * otherwise calls the body, turning a thrown UsageError into the conventional message and status.
 * standingInFor copies the entry with another name for usage errors; the catch and
 * reportUsageError use that name, while --version keeps m_name.
 */
#include "Platform/Process/ProgramEntry.h"

#include "Platform/Process/CommandLineConventions.h"
#include "Platform/Process/UsageError.h"

#include <cstdio>
#include <unistd.h>

namespace Platform {

// m_usageErrorName copies m_name rather than the moved-from name, which relies on m_name being
// declared before it.
ProgramEntry::ProgramEntry(QString name, QString usage)
    : m_name(std::move(name)), m_usage(std::move(usage)), m_usageErrorName(m_name)
{}

ProgramEntry ProgramEntry::standingInFor(const QString& program) const
{
    ProgramEntry entry = *this;
    entry.m_usageErrorName = program;
    return entry;
}

int ProgramEntry::run(int argc, char** argv, const Body& body) const
{
    QStringList arguments;
    // Starting at 1 skips argv[0]; each argument is decoded from the local 8-bit encoding.
    for (int i = 1; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    TextOutput out(STDOUT_FILENO);
    TextOutput err(STDERR_FILENO);
    return run(arguments, out, err, body);
}

int ProgramEntry::run(const QStringList& arguments, TextOutput& out, TextOutput& err, const Body& body) const
{
    switch (CommandLineConventions::request(arguments)) {
    case CommandLineConventions::Request::help:
        out << m_usage;
        out.flush();
        return 0;
    case CommandLineConventions::Request::version:
        out << CommandLineConventions::versionText(m_name);
        out.flush();
        return 0;
    // No request means the body runs with every argument, including any "--".
    case CommandLineConventions::Request::none:
        break;
    }
    // Only UsageError is caught and turned into status 2; any other exception leaves run.
    try {
        return body(arguments);
    } catch (const UsageError& error) {
        err << CommandLineConventions::usageErrorText(m_usageErrorName, error.message());
        err.flush();
        return CommandLineConventions::usageStatus;
    }
}

int ProgramEntry::reportUsageError(const QString& message) const
{
    // Writes straight to the C stderr stream rather than a TextOutput, encoding with the same
    // local 8-bit codec that run uses to decode arguments.
    std::fputs(CommandLineConventions::usageErrorText(m_usageErrorName, message).toLocal8Bit().constData(),
               stderr);
    return CommandLineConventions::usageStatus;
}

} // namespace Platform

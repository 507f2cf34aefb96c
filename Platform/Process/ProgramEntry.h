#pragma once

#include "Platform/Files/TextOutput.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace Platform {

// The one way every program meets its command line. --help or --version anywhere among the
// arguments before a "--" is answered on standard output with status 0, whatever else is given
// (the first of the two wins), as GNU programs do; otherwise `body` runs with the arguments after
// the program's name. A UsageError from it is reported on standard error as
// CommandLineConventions::usageErrorText with CommandLineConventions::usageStatus.
class ProgramEntry
{
public:
    using Body = std::function<int(const QStringList& arguments)>;

    // `name` as the user types it; `usage` is what --help prints.
    ProgramEntry(QString name, QString usage);

    const QString& name() const { return m_name; }

    // The entry of a program that another starts in its place with the arguments it was given
    // (the share panel, for brenvo-share): wrong usage is reported under `program`, the name the
    // user typed, whose --help explains those arguments.
    ProgramEntry standingInFor(const QString& program) const;

    // Runs the program on the process's arguments, standard output and standard error.
    int run(int argc, char** argv, const Body& body) const;

    // The same on given arguments and streams, which are flushed after each answer.
    int run(const QStringList& arguments, TextOutput& out, TextOutput& err, const Body& body) const;

    // Reports wrong usage found outside `body` (where nothing may throw, or once it has ended) to
    // standard error; returns CommandLineConventions::usageStatus.
    int reportUsageError(const QString& message) const;

private:
    QString m_name;
    QString m_usage;
    QString m_usageErrorName;
};

} // namespace Platform

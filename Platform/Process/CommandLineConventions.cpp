/*
 * Builds the standard command-line replies: request scans the arguments for --help or --version,
 * and the text functions compose the version line, the help hint and usage errors that end with
 * that hint.
 */
#include "Platform/Process/CommandLineConventions.h"

namespace Platform::CommandLineConventions {

Request request(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        // Anything after "--" is an operand, so "prog -- --help" asks for nothing.
        if (argument == QLatin1String("--")) {
            break;
        }
        // Only exact matches count: "--help=x" and "-h" are not requests.
        if (argument == QLatin1String("--help")) {
            return Request::help;
        }
        if (argument == QLatin1String("--version")) {
            return Request::version;
        }
    }
    return Request::none;
}

QString versionText(const QString& program)
{
    return program + QLatin1Char(' ') + QStringLiteral(BRENVO_VERSION) + QLatin1Char('\n');
}

QString helpHintText(const QString& program)
{
    return QStringLiteral("Try '%1 --help' for more information.\n").arg(program);
}

QString usageErrorText(const QString& program, const QString& message)
{
    return program + QStringLiteral(": ") + message + QLatin1Char('\n') + helpHintText(program);
}

QString usageErrorText(const QString& program, const QString& command, const QString& message)
{
    // The command goes between the program name and the colon, as in "prog add: MESSAGE".
    return program + QLatin1Char(' ') + command + QStringLiteral(": ") + message + QLatin1Char('\n') +
           helpHintText(program);
}

} // namespace Platform::CommandLineConventions

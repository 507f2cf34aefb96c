#include "Platform/Process/CommandLineConventions.h"

namespace Platform::CommandLineConventions {

bool asks(const QStringList& arguments, const QString& option)
{
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--")) {
            return false;
        }
        if (argument == option) {
            return true;
        }
    }
    return false;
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

} // namespace Platform::CommandLineConventions

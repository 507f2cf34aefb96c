// Prints the application groups of its own embedded entitlements, one a line, or "none":
// test-entitlements
#include "Platform/Security/Entitlements.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const auto entitlements = Platform::Entitlements::ofRunningProgram();
    const auto groups =
        entitlements ? entitlements->stringArray(QStringLiteral("com.apple.security.application-groups"))
                     : std::nullopt;
    if (!groups) {
        std::puts("none");
        return 0;
    }
    for (const QString& group : *groups) {
        std::puts(group.toUtf8().constData());
    }
    return 0;
}

// The yardstick for the reporting commands of brenvo-widgets (timeline, snapshot, status): a bare
// Qt Core program that does the work they cannot avoid (SnapshotFacts.h) and prints a small JSON.
#include "bench/reference/SnapshotFacts.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const SnapshotFacts facts = snapshotFacts();
    const QJsonObject report{{QStringLiteral("dueCount"), facts.dueCount},
                             {QStringLiteral("streak"), facts.streak},
                             {QStringLiteral("age"), facts.age},
                             {QStringLiteral("dueCategory"), facts.dueCategory}};
    std::fputs(QJsonDocument(report).toJson(QJsonDocument::Compact).append('\n').constData(), stdout);
    return 0;
}

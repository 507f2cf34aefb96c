// A Share menu as KDE applications build it, on Debian's Purpose libraries (Qt 5):
//   purpose-client list MIME URL...          prints the id of each Export entry, one a line
//   purpose-client run ID MIME URL...        runs that entry's job and prints its end as JSON
#include <KPluginMetaData>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <purpose/alternativesmodel.h>
#include <purpose/configuration.h>
#include <purpose/job.h>

namespace {

int runJob(Purpose::AlternativesModel& model, const QString& id)
{
    // Scans the rows in model order; only the first row whose plugin id matches `id` is run.
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.index(row).data(Purpose::AlternativesModel::PluginIdRole).toString() != id) {
            continue;
        }
        Purpose::Configuration* configuration = model.configureJob(row);
        // A null job exits with 1 and prints nothing.
        Purpose::Job* job = configuration->createJob();
        if (!job) {
            return 1;
        }
        // The job is the connection's context, so the lambda goes with the job. It prints one
        // compact JSON line with the job's error code, error text and output, then ends the event
        // loop with 0 even when the job failed.
        QObject::connect(job, &KJob::result, job, [job] {
            const QJsonObject end{{QStringLiteral("error"), job->error()},
                                  {QStringLiteral("errorText"), job->errorText()},
                                  {QStringLiteral("output"), job->output()}};
            std::puts(QJsonDocument(end).toJson(QJsonDocument::Compact).constData());
            QCoreApplication::exit(0);
        });
        job->start();
        // Blocks until the result handler calls exit, and returns its status.
        return QCoreApplication::exec();
    }
    std::fprintf(stderr, "no entry %s\n", qPrintable(id));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const QString command = arguments.value(0);
    // Only "run" takes an ID; for "list" the first remaining argument is already the MIME type.
    const QString id = command == QLatin1String("run") ? arguments.value(1) : QString();
    arguments = arguments.mid(command == QLatin1String("run") ? 2 : 1);
    // At least a MIME type and one URL must remain; otherwise the program prints usage and exits
    // with 2.
    if ((command != QLatin1String("list") && command != QLatin1String("run")) || arguments.size() < 2) {
        std::fputs("Usage: purpose-client list MIME URL... | run ID MIME URL...\n", stderr);
        return 2;
    }
    Purpose::AlternativesModel model;
    // takeFirst removes the MIME type, so the rest of the arguments become the URL array.
    model.setInputData({{QStringLiteral("mimeType"), arguments.takeFirst()},
                        {QStringLiteral("urls"), QJsonArray::fromStringList(arguments)}});
    model.setPluginType(QStringLiteral("Export"));
    if (command == QLatin1String("run")) {
        return runJob(model, id);
    }
    // Prints every Export entry's plugin id in model order, one per line.
    for (int row = 0; row < model.rowCount(); ++row) {
        std::puts(qPrintable(model.index(row).data(Purpose::AlternativesModel::PluginIdRole).toString()));
    }
    return 0;
}

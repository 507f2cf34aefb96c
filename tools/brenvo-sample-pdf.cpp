// Writes a small one-page sample PDF for the demo and the benchmarks:
// brenvo-sample-pdf OUTPUT [--title TEXT] [--pad-to BYTES]
// --pad-to appends filler after the end of the document until the file has BYTES bytes; PDF
// readers ignore what follows the last %%EOF, so the result still opens.

#include "Platform/Process/CommandLineConventions.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <cstdio>

namespace {

namespace CommandLineConventions = Platform::CommandLineConventions;

const QString program = QStringLiteral("brenvo-sample-pdf");

const char usageText[] =
    "Usage: brenvo-sample-pdf OUTPUT [--title TEXT] [--pad-to BYTES]\n"
    "Writes a one-page sample PDF to OUTPUT. --pad-to appends filler after the end of the\n"
    "document until the file has BYTES bytes.\n";

int usageError(const QString& message)
{
    std::fputs(CommandLineConventions::usageErrorText(program, message).toLocal8Bit(), stderr);
    return 2;
}

void drawPage(QPdfWriter& writer, const QString& title)
{
    QPainter painter(&writer);
    const int width = writer.width();
    QFont heading(QStringLiteral("DejaVu Sans"));
    heading.setPointSize(22);
    heading.setBold(true);
    painter.setFont(heading);
    painter.drawText(QRect(0, 0, width, 200), Qt::AlignLeft | Qt::AlignTop, title);

    QFont body(QStringLiteral("DejaVu Sans"));
    body.setPointSize(11);
    painter.setFont(body);
    painter.drawText(
        QRect(0, 260, width, 4000), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
        QStringLiteral("Cells are the basic units of life. The mitochondrion turns nutrients into "
                       "ATP through cellular respiration; chloroplasts capture light in "
                       "photosynthesis.\n\n"
                       "Q: Which organelle makes most of a cell's ATP?\nA: The mitochondrion.\n\n"
                       "Q: Where does photosynthesis take place?\nA: In the chloroplasts."));
}

bool padTo(const QString& path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::Append)) {
        return false;
    }
    QByteArray chunk(64 * 1024, '\0');
    while (file.size() < size) {
        for (char& byte : chunk) {
            byte = char(QRandomGenerator::global()->bounded(256));
        }
        file.write(chunk.constData(), std::min<qint64>(chunk.size(), size - file.size()));
    }
    return file.flush();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    if (CommandLineConventions::asks(arguments, QStringLiteral("--help"))) {
        std::fputs(usageText, stdout);
        return 0;
    }
    if (CommandLineConventions::asks(arguments, QStringLiteral("--version"))) {
        std::fputs(CommandLineConventions::versionText(program).toLocal8Bit(), stdout);
        return 0;
    }
    if (arguments.isEmpty() || arguments.front().startsWith(QLatin1String("--"))) {
        return usageError(QStringLiteral("The first argument names the PDF to write."));
    }
    const QString output = arguments.takeFirst();
    QString title = QStringLiteral("Cell biology");
    qint64 padding = 0;
    while (!arguments.isEmpty()) {
        const QString option = arguments.takeFirst();
        if (arguments.isEmpty()) {
            return usageError(QStringLiteral("%1 needs a value.").arg(option));
        }
        const QString value = arguments.takeFirst();
        if (option == u"--title") {
            title = value;
        } else if (option == u"--pad-to") {
            bool ok = false;
            padding = value.toLongLong(&ok);
            if (!ok || padding < 0) {
                return usageError(QStringLiteral("--pad-to needs a number of bytes, not \"%1\".").arg(value));
            }
        } else {
            return usageError(QStringLiteral("Unknown option %1.").arg(option));
        }
    }

    {
        QPdfWriter writer(output);
        writer.setTitle(title);
        writer.setPageSize(QPageSize(QPageSize::A5));
        writer.setResolution(300);
        drawPage(writer, title);
    }
    if (!QFile::exists(output) || (padding > 0 && !padTo(output, padding))) {
        std::fprintf(stderr, "brenvo-sample-pdf: cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}

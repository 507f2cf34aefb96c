// Writes a small one-page sample PDF for the demo and the benchmarks:
// brenvo-sample-pdf OUTPUT [--title TEXT] [--pad-to BYTES]
// --pad-to appends filler after the end of the document until the file has BYTES bytes; PDF
// readers ignore what follows the last %%EOF, so the result still opens.

#include "Platform/Process/ProgramEntry.h"
#include "Platform/Process/UsageError.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <cstdio>

namespace {

const char usageText[] =
    "Usage: brenvo-sample-pdf OUTPUT [--title TEXT] [--pad-to BYTES]\n"
    "Writes a one-page sample PDF to OUTPUT. --pad-to appends filler after the end of the\n"
    "document until the file has BYTES bytes.\n";

// The parsed command line; a field keeps its default when its option is not given, and padding 0
// means no padding.
struct Request
{
    QString output;
    QString title = QStringLiteral("Cell biology");
    qint64 padding = 0;
};

// Throws UsageError.
Request readRequest(QStringList arguments)
{
    // The output path must come first and must not look like an option, so a leading unknown
    // option such as --no-such-option gets this message.
    if (arguments.isEmpty() || arguments.front().startsWith(QLatin1String("--"))) {
        throw Platform::UsageError(QStringLiteral("The first argument names the PDF to write."));
    }
    // The remaining arguments are read two at a time as option and value: out.pdf --title Cells
    // --pad-to 100000 gives the title Cells and padding 100000.
    Request request{arguments.takeFirst()};
    while (!arguments.isEmpty()) {
        const QString option = arguments.takeFirst();
        // A trailing option without its value, such as a final --title, is a usage error before
        // its name is even checked.
        if (arguments.isEmpty()) {
            throw Platform::UsageError(QStringLiteral("%1 needs a value.").arg(option));
        }
        const QString value = arguments.takeFirst();
        if (option == u"--title") {
            request.title = value;
        } else if (option == u"--pad-to") {
            bool ok = false;
            request.padding = value.toLongLong(&ok);
            // Rejects text that is not an integer as well as negative sizes; 0 is accepted and
            // means no padding.
            if (!ok || request.padding < 0) {
                throw Platform::UsageError(
                    QStringLiteral("--pad-to needs a number of bytes, not \"%1\".").arg(value));
            }
        } else {
            throw Platform::UsageError(QStringLiteral("Unknown option %1.").arg(option));
        }
    }
    return request;
}

void drawPage(QPdfWriter& writer, const QString& title)
{
    QPainter painter(&writer);
    // The width is in device units at the writer's resolution, so the rectangles below scale with
    // setResolution.
    const int width = writer.width();
    QFont heading(QStringLiteral("DejaVu Sans"));
    heading.setPointSize(22);
    heading.setBold(true);
    painter.setFont(heading);
    painter.drawText(QRect(0, 0, width, 200), Qt::AlignLeft | Qt::AlignTop, title);

    QFont body(QStringLiteral("DejaVu Sans"));
    body.setPointSize(11);
    painter.setFont(body);
    // The body box starts at 260, below the 200-high heading box, and wraps words within the page
    // width.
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
    // Append mode keeps what QPdfWriter wrote, so file.size() starts at the document's length.
    if (!file.open(QIODevice::Append)) {
        return false;
    }
    QByteArray chunk(64 * 1024, '\0');
    // Random bytes go out in 64 KiB chunks, the last one cut to fit. From 30,000 to 100,000 bytes
    // that is 65,536 bytes, then 4,464. A file already at or past size is left as it is.
    while (file.size() < size) {
        for (char& byte : chunk) {
            byte = char(QRandomGenerator::global()->bounded(256));
        }
        file.write(chunk.constData(), std::min<qint64>(chunk.size(), size - file.size()));
    }
    return file.flush();
}

int writeSample(int argc, char** argv, const Request& request)
{
    // Falls back to the offscreen platform only when the caller set none, so the tool runs without
    // a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // QPdfWriter and QPainter need a GUI application to exist before they can draw text.
    const QGuiApplication application(argc, argv);
    {
        // The writer lives only inside this block, so the PDF is finished and closed before the
        // file is checked and padded.
        QPdfWriter writer(request.output);
        writer.setTitle(request.title);
        writer.setPageSize(QPageSize(QPageSize::A5));
        writer.setResolution(300);
        drawPage(writer, request.title);
    }
    // Fails when no file appeared, or when padding was asked for and the file could not be opened
    // or flushed.
    if (!QFile::exists(request.output) || (request.padding > 0 && !padTo(request.output, request.padding))) {
        std::fprintf(stderr, "brenvo-sample-pdf: cannot write %s\n", qPrintable(request.output));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const Platform::ProgramEntry entry(QStringLiteral("brenvo-sample-pdf"), QString::fromLatin1(usageText));
    return entry.run(argc, argv, [&](const QStringList& arguments) {
        // The request is read before writeSample runs, so a usage error comes before any Qt
        // application or output file exists.
        return writeSample(argc, argv, readRequest(arguments));
    });
}

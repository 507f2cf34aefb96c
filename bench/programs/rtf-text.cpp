// The plain text of an RTF file on standard output, in UTF-8, as `unrtf --text` gives it:
//   bench-rtf-text FILE
#include "Platform/Text/RtfReader.h"

#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: bench-rtf-text FILE\n", stderr);
        return 2;
    }
    QFile file(QFile::decodeName(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        return 1;
    }
    const auto text = Platform::RtfReader::plainText(file.readAll());
    if (!text) {
        return 1;
    }
    const QByteArray utf8 = text->toUtf8();
    return std::fwrite(utf8.constData(), 1, static_cast<size_t>(utf8.size()), stdout) ==
                   static_cast<size_t>(utf8.size())
               ? 0
               : 1;
}

// Feeds arbitrary bytes to RtfReader::plainText() and checks, besides the sanitizers:
// - text comes back exactly when the bytes start like an RTF document;
// - no input yields more UTF-16 code units than it has bytes (every construct that produces a
//   character is at least one byte long), so nesting or escapes cannot blow the output up.

#include "Platform/Text/RtfReader.h"

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<QString> text = Platform::RtfReader::plainText(bytes);
    require(text.has_value() == bytes.startsWith("{\\rtf"));
    if (text) {
        require(text->size() <= bytes.size());
    }
    return 0;
}

/*
 * Reads and writes native messaging frames: a 4-byte length copied with memcpy in host byte order,
 * followed by that many body bytes.
 */
#include "BrenvoShare/BrowserHost/NativeMessageStream.h"

#include <cstring>

namespace BrenvoShare {

NativeMessageRead readNativeMessage(std::FILE* in, std::uint32_t largestMessage)
{
    using Status = NativeMessageRead::Status;
    char prefix[sizeof(std::uint32_t)];
    const std::size_t prefixRead = std::fread(prefix, 1, sizeof prefix, in);
    // Zero bytes means the stream ended cleanly between messages; one to three bytes means it was
    // cut inside the length.
    if (prefixRead == 0) {
        return {Status::endOfInput, {}};
    }
    if (prefixRead < sizeof prefix) {
        return {Status::truncated, {}};
    }
    std::uint32_t length = 0;
    std::memcpy(&length, prefix, sizeof length);
    // The length is checked before the buffer is allocated, so an oversized frame costs no memory.
    if (length > largestMessage) {
        return {Status::tooLong, {}};
    }
    QByteArray bytes(qsizetype(length), Qt::Uninitialized);
    if (std::fread(bytes.data(), 1, length, in) < length) {
        return {Status::truncated, {}};
    }
    return {Status::message, std::move(bytes)};
}

bool writeNativeMessage(std::FILE* out, const QByteArray& json)
{
    const auto length = static_cast<std::uint32_t>(json.size());
    char prefix[sizeof length];
    std::memcpy(prefix, &length, sizeof length);
    // The && chain stops at the first short write, and flushing happens only after both the prefix
    // and the body are written in full.
    return std::fwrite(prefix, 1, sizeof prefix, out) == sizeof prefix &&
           std::fwrite(json.constData(), 1, std::size_t(json.size()), out) == std::size_t(json.size()) &&
           std::fflush(out) == 0;
}

} // namespace BrenvoShare

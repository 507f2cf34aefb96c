#pragma once

#include <QByteArray>
#include <cstdint>
#include <cstdio>

namespace BrenvoShare {

// One message of a browser's native messaging stream: a 32-bit length in the machine's byte order,
// then that many bytes of UTF-8 JSON.
struct NativeMessageRead
{
    enum class Status {
        message,    // `bytes` holds the message
        endOfInput, // the stream ended between messages: the browser has closed the port
        truncated,  // the stream ended inside a length or a message
        tooLong,    // the length is over the limit; nothing of the message was read
    };
    Status status;
    QByteArray bytes;
};

// Reads the next message, at most `largestMessage` bytes long; a longer one is refused from its
// length alone, so a hostile length costs no memory. Blocks until the message or the end of the
// stream arrives.
NativeMessageRead readNativeMessage(std::FILE* in, std::uint32_t largestMessage);

// Writes one message and flushes it. Returns false when the stream refused it (the browser has
// gone). Blocks while the stream does.
bool writeNativeMessage(std::FILE* out, const QByteArray& json);

} // namespace BrenvoShare

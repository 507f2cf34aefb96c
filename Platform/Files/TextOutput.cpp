/*
 * Buffers UTF-8 bytes. Given a descriptor, it writes them with SystemCalls::writeAll once 16 KiB
 * collect, on flush() and at destruction. Without a descriptor, the buffer keeps growing and holds
 * the whole text.
 */
#include "Platform/Files/TextOutput.h"

#include "Platform/Files/SystemCalls.h"

#include <QChar>

namespace Platform {

namespace {

// The buffer is written out once it holds this much.
constexpr qsizetype flushThreshold = 16 * 1024;

} // namespace

TextOutput::TextOutput(int descriptor) : m_descriptor(descriptor)
{}

TextOutput::TextOutput() = default;

TextOutput::~TextOutput()
{
    flush();
}

TextOutput& TextOutput::operator<<(QStringView text)
{
    append(text.toUtf8());
    return *this;
}

TextOutput& TextOutput::operator<<(QLatin1StringView text)
{
    return *this << QString(text);
}

TextOutput& TextOutput::operator<<(char latin1)
{
    // ASCII passes through as one byte. A higher Latin-1 byte is re-encoded, so 0xE9 becomes the
    // two bytes C3 A9.
    if (static_cast<unsigned char>(latin1) < 0x80) {
        append(QByteArrayView(&latin1, 1));
        return *this;
    }
    const QChar character = QLatin1Char(latin1);
    return *this << QStringView(&character, 1);
}

TextOutput& TextOutput::operator<<(QByteArrayView utf8)
{
    append(utf8);
    return *this;
}

void TextOutput::append(QByteArrayView utf8)
{
    if (!m_ok) {
        return;
    }
    m_buffer.append(utf8);
    if (m_descriptor >= 0 && m_buffer.size() >= flushThreshold) {
        flush();
    }
}

void TextOutput::flush()
{
    if (m_descriptor < 0 || m_buffer.isEmpty()) {
        return;
    }
    m_ok = m_ok && SystemCalls::writeAll(m_descriptor, m_buffer) == 0;
    // The buffer is cleared even after a failed write, and later appends are dropped because m_ok
    // stays false.
    m_buffer.clear();
}

} // namespace Platform

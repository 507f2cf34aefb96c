#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>

namespace Platform {

// Text written as UTF-8 to a descriptor (standard output or error), or kept in memory. What is
// written waits in a buffer until flush(), a full buffer or destruction. A write that fails (the
// reader of a pipe has gone) makes ok() false for good, and what follows is dropped.
class TextOutput
{
public:
    // Writes to descriptor, which stays open and is not closed here.
    explicit TextOutput(int descriptor);
    // Keeps everything written; text() returns it.
    TextOutput();
    ~TextOutput();

    TextOutput(const TextOutput&) = delete;
    TextOutput& operator=(const TextOutput&) = delete;

    TextOutput& operator<<(QStringView text);
    TextOutput& operator<<(const QString& text) { return *this << QStringView(text); }
    TextOutput& operator<<(QLatin1StringView text);
    TextOutput& operator<<(char latin1);
    // Bytes that are UTF-8 already: string literals, encoded JSON.
    TextOutput& operator<<(QByteArrayView utf8);
    TextOutput& operator<<(const QByteArray& utf8) { return *this << QByteArrayView(utf8); }
    TextOutput& operator<<(const char* utf8) { return *this << QByteArrayView(utf8); }

    // Writes out what the buffer holds; blocks until the descriptor has taken it.
    void flush();

    // False once a write has failed.
    bool ok() const { return m_ok; }

    // What an in-memory output was given, decoded.
    QString text() const { return QString::fromUtf8(m_buffer); }

private:
    void append(QByteArrayView utf8);

    int m_descriptor = -1;
    QByteArray m_buffer;
    bool m_ok = true;
};

} // namespace Platform

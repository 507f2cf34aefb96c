#pragma once

#include <QtGlobal>
#include <atomic>

namespace BrenvoShare {

// How far the copies of one load have got, in bytes. The copying threads add to it as they go
// (a few times per copy, never per block) and the panel reads it from a timer; nothing is
// signalled. Thread-safe and lock-free.
//
// The total grows as each copy starts and learns its length, so with more PDFs than copies run
// at once it rises while the first ones are copied. A copy that ends early, failed or shortened,
// still counts its whole length as copied, so the figures meet when every copy has ended.
class LoadProgress
{
public:
    struct Snapshot
    {
        qint64 bytesCopied = 0;
        qint64 bytesTotal = 0;

        friend bool operator==(const Snapshot&, const Snapshot&) = default;
    };

    // A copy of `bytes` bytes has started.
    void addExpected(qint64 bytes) noexcept { m_total.fetch_add(bytes, std::memory_order_release); }
    // Another `bytes` bytes of a started copy are done.
    void addCopied(qint64 bytes) noexcept { m_copied.fetch_add(bytes, std::memory_order_release); }

    // Never more copied than expected: a copy's length is added before any of its bytes.
    Snapshot snapshot() const noexcept
    {
        const qint64 copied = m_copied.load(std::memory_order_acquire);
        const qint64 total = m_total.load(std::memory_order_acquire);
        return Snapshot{copied, total};
    }

private:
    std::atomic<qint64> m_total{0};
    std::atomic<qint64> m_copied{0};
};

} // namespace BrenvoShare

#pragma once

namespace Platform {

// How an atomic write makes its file.
struct AtomicWriteOptions
{
    // Whether the file and the rename are synced to disk before the call returns. Without it a
    // crash may lose the new file (a reader still never sees half of one): for files that are
    // cheap to make again, where a sync would cost more than making them.
    bool durable = true;
    // The permission bits of a new file, exactly, whatever the umask.
    unsigned newFileMode = 0600;
    // Whether a replaced file keeps its own permission bits; otherwise it gets newFileMode too.
    bool replacedFileKeepsMode = true;
};

} // namespace Platform

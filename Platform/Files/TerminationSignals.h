#pragma once

namespace Platform {

// Makes SIGINT, SIGTERM and SIGHUP end the program the way they would anyway (the signal's
// default action, so the parent sees the signal), but only after the folders noted in
// FolderRemovalRegistry are removed. Call once, early in main.
void installTerminationCleanup();

// While an object of this type lives, a terminating signal waits: the program ends by it (as
// above) as soon as the last such object ends, so a step that must not be cut in half is done
// first. Any thread; objects may nest. SIGKILL cannot wait.
class TerminationDeferral
{
public:
    TerminationDeferral() noexcept;
    ~TerminationDeferral();

    TerminationDeferral(const TerminationDeferral&) = delete;
    TerminationDeferral& operator=(const TerminationDeferral&) = delete;
};

} // namespace Platform

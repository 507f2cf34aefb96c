#pragma once

namespace Platform {

// What the host tells a provider about a request.
struct TimelineProviderContext
{
    // True when the host asks for a sample to show in its widget gallery rather than for the
    // widget on the desktop.
    bool isPreview = false;
};

} // namespace Platform

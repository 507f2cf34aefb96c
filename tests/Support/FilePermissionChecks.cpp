/*
 * Removes the three permission-bypassing capabilities from the calling thread's effective set on
 * construction and restores the saved effective words on destruction. Both steps use raw capget
 * and capset calls, and the process aborts if either call fails.
 */
#include "tests/Support/FilePermissionChecks.h"

#include <cstdlib>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Testing {

namespace {

// All three capability numbers are below 32, so the mask only touches data[0]; data[1] is saved
// and restored but never masked.
constexpr unsigned bypassMask = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

// The raw calls act on the calling thread only, which is what these checks want.
void readCapabilities(__user_cap_data_struct (&data)[2])
{
    // Version 3 uses two data words to cover 64 capability bits, and pid 0 selects the calling
    // thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    if (::syscall(SYS_capget, &header, data) != 0) {
        std::abort();
    }
}

void writeCapabilities(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    if (::syscall(SYS_capset, &header, data) != 0) {
        std::abort();
    }
}

} // namespace

FilePermissionChecks::FilePermissionChecks()
{
    __user_cap_data_struct data[2];
    readCapabilities(data);
    m_savedEffective[0] = data[0].effective;
    m_savedEffective[1] = data[1].effective;
    data[0].effective &= ~bypassMask;
    writeCapabilities(data);
}

FilePermissionChecks::~FilePermissionChecks()
{
    __user_cap_data_struct data[2];
    // The sets are read afresh here, so only the effective words are overwritten and the permitted
    // and inheritable sets stay as they are now.
    readCapabilities(data);
    data[0].effective = m_savedEffective[0];
    data[1].effective = m_savedEffective[1];
    writeCapabilities(data);
}

} // namespace Testing

/*
 * Sets or unsets each named environment variable in the constructor, remembering the value it had
 * before, and puts each remembered value back in the destructor.
 */
#include "tests/Support/ScopedEnvironment.h"

#include <cstdlib>

namespace Testing {

ScopedEnvironment::ScopedEnvironment(
    std::initializer_list<std::pair<const char*, std::optional<QString>>> values)
{
    for (const auto& [name, value] : values) {
        const char* old = std::getenv(name);
        // The name pointer is stored, not the text it points to, so the name must stay valid until
        // the destructor runs.
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) {
            ::setenv(name, value->toLocal8Bit().constData(), 1);
        } else {
            ::unsetenv(name);
        }
    }
}

ScopedEnvironment::~ScopedEnvironment()
{
    // Restoring runs in reverse order, so a name listed twice ends with the value it had before
    // its first entry.
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
        if (it->second) {
            ::setenv(it->first, it->second->c_str(), 1);
        } else {
            ::unsetenv(it->first);
        }
    }
}

} // namespace Testing

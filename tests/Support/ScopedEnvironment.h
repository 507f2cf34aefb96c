#pragma once

#include <QString>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Testing {

// Sets (a value) or unsets (nullopt) environment variables for the life of the object, and
// restores what was there before when it ends.
class ScopedEnvironment
{
public:
    ScopedEnvironment(std::initializer_list<std::pair<const char*, std::optional<QString>>> values);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

} // namespace Testing

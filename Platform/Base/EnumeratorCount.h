#pragma once

#include <cstddef>
#include <string_view>

namespace Platform {

namespace Detail {

// Whether `Value` is one of its enumeration's named values. GCC and Clang spell a named value in
// a template's signature by its name, any other value as a cast: "Value = (Fill)4".
template <auto Value> consteval bool isEnumerator()
{
    constexpr std::string_view marker = "Value = ";
    const std::string_view signature = __PRETTY_FUNCTION__;
    const std::size_t start = signature.rfind(marker);
    return start != std::string_view::npos && signature[start + marker.size()] != '(';
}

} // namespace Detail

// How many values `Enum` names, counted from 0 up to the first value it does not name: the
// enumerator count of an enumeration whose values are 0, 1, 2 and so on.
template <typename Enum, std::size_t From = 0> consteval std::size_t enumeratorCount()
{
    if constexpr (Detail::isEnumerator<static_cast<Enum>(From)>()) {
        return enumeratorCount<Enum, From + 1>();
    } else {
        return From;
    }
}

} // namespace Platform

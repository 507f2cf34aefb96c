#pragma once

#include "Platform/Base/EnumeratorCount.h"

#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace Platform {

// One value of an enumeration and the ASCII name it is written as.
template <typename Enum> struct EnumName
{
    Enum value;
    std::string_view name;
};

// The names of an enumeration's values where they leave the program or come into it: command-line
// values, JSON fields and values, stored keys. These names are contracts that need not follow the
// enumerators' spelling ("app-group" for appGroup), so each is written out once, in a table beside
// its enum, and both directions read that table:
//
//     inline constexpr auto appearanceNames =
//         Platform::enumNames<Appearance>({{Appearance::light, "light"}, {Appearance::dark, "dark"}});
//
// The rows list every value of the enum in its order, one each (two values may share a name); the
// build fails otherwise, so an enumerator added to the enum alone does not compile. A number that
// is no value of the enum (a cast) is named by the empty string.
template <typename Enum, std::size_t Count> class EnumNames
{
public:
    consteval explicit EnumNames(const EnumName<Enum> (&rows)[Count])
    {
        if (Count != enumeratorCount<Enum>()) {
            throw "EnumNames: give every value of the enum a row";
        }
        for (std::size_t index = 0; index < Count; ++index) {
            if (static_cast<std::size_t>(rows[index].value) != index) {
                throw "EnumNames: list every value once, in the enum's order";
            }
            m_rows[index] = rows[index];
        }
    }

    QString name(Enum value) const
    {
        const auto index = static_cast<std::size_t>(value);
        if (index >= Count) {
            return {};
        }
        const std::string_view name = m_rows[index].name;
        return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    }

    // The value named exactly (case-sensitively) by `name`, or none. Where values share a name,
    // the first of them.
    std::optional<Enum> value(std::string_view name) const
    {
        for (const EnumName<Enum>& row : m_rows) {
            if (row.name == name) {
                return row.value;
            }
        }
        return std::nullopt;
    }

    std::optional<Enum> value(QStringView name) const
    {
        for (const EnumName<Enum>& row : m_rows) {
            if (name == QLatin1String(row.name.data(), static_cast<qsizetype>(row.name.size()))) {
                return row.value;
            }
        }
        return std::nullopt;
    }

    // Every name once, in the enum's order: the choices a usage text or an error lists.
    QStringList names() const
    {
        QStringList names;
        for (const EnumName<Enum>& row : m_rows) {
            const QString name =
                QString::fromLatin1(row.name.data(), static_cast<qsizetype>(row.name.size()));
            if (!names.contains(name)) {
                names.append(name);
            }
        }
        return names;
    }

private:
    std::array<EnumName<Enum>, Count> m_rows{};
};

// The table of `rows`, checked when compiling; `Enum` is named, the count is counted:
// enumNames<Appearance>({{Appearance::light, "light"}, {Appearance::dark, "dark"}}).
template <typename Enum, std::size_t Count>
consteval EnumNames<Enum, Count> enumNames(const EnumName<Enum> (&rows)[Count])
{
    return EnumNames<Enum, Count>(rows);
}

} // namespace Platform

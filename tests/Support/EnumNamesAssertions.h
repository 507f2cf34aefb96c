#pragma once

#include "Platform/Base/EnumNames.h"
#include "Platform/Base/EnumeratorCount.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace Testing {

// Whether `table` holds exactly `rows`, the names that files, outputs and command lines rely on:
// a row for every value the enum has, each value written as its row's name, each name read back
// as its value (a name that several values share, as the first of them), and names() listing
// each name once in row order. Each enum's contract is written out once, in such a table.
template <typename Enum, std::size_t Count>
::testing::AssertionResult namesExactly(const Platform::EnumNames<Enum, Count>& table,
                                        const std::vector<std::pair<Enum, const char*>>& rows)
{
    constexpr std::size_t valueCount = Platform::enumeratorCount<Enum>();
    if (rows.size() != valueCount) {
        return ::testing::AssertionFailure() << rows.size() << " rows for " << valueCount << " values";
    }
    QStringList expectedNames;
    for (const auto& [value, name] : rows) {
        const QString written = table.name(value);
        if (written != QLatin1String(name)) {
            return ::testing::AssertionFailure() << "value " << static_cast<int>(value) << " is written \""
                                                 << written.toStdString() << "\", not \"" << name << '"';
        }
        Enum first = value;
        for (const auto& [other, otherName] : rows) {
            if (QLatin1String(otherName) == QLatin1String(name)) {
                first = other;
                break;
            }
        }
        if (table.value(std::string_view(name)) != first || table.value(QStringView(written)) != first) {
            return ::testing::AssertionFailure() << '"' << name << "\" is not read back";
        }
        if (!expectedNames.contains(written)) {
            expectedNames.append(written);
        }
    }
    if (table.names() != expectedNames) {
        return ::testing::AssertionFailure() << "names() is \"" << table.names().join(u'|').toStdString()
                                             << "\", not \"" << expectedNames.join(u'|').toStdString() << '"';
    }
    return ::testing::AssertionSuccess();
}

} // namespace Testing

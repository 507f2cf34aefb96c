#pragma once

#include "Platform/Base/EnumNames.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace Testing {

// Whether `table` holds exactly `rows`: a row for every value, each value written as its row's
// name, each name read back as its value (a name that several values share, as the first of
// them), and names() listing each name once in row order.
template <typename Enum, std::size_t Count>
::testing::AssertionResult namesExactly(const Platform::EnumNames<Enum, Count>& table,
                                        const std::vector<std::pair<Enum, const char*>>& rows)
{
    if (rows.size() != Count) {
        return ::testing::AssertionFailure() << rows.size() << " rows for " << Count << " values";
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

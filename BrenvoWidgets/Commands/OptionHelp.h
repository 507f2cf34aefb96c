#pragma once

#include <QString>

namespace BrenvoWidgets {

// One option as --help explains it: the option with the name of its value, and one line on what
// it does.
struct OptionHelp
{
    QString option;
    QString text;

    bool operator==(const OptionHelp&) const = default;
};

} // namespace BrenvoWidgets

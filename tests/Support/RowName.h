#pragma once

#include <gtest/gtest.h>
#include <string>

namespace Testing {

// Names each row of a parameterised test after the row's `name` field, the one way our tables
// name their cases: gtest prints the name with every result, --gtest_filter can pick a row by it,
// and a name that is repeated or not an identifier fails when the tests are registered.
// INSTANTIATE_TEST_SUITE_P(Rows, Suite, testing::ValuesIn(rows), Testing::RowName());
struct RowName
{
    template <typename Row> std::string operator()(const testing::TestParamInfo<Row>& row) const
    {
        return row.param.name;
    }
};

} // namespace Testing

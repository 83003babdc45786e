#pragma once

#include <gtest/gtest.h>

#include <string>

// Names a parameterized case after its row's `name`, so a failure says which row broke.
struct RowName {
    template <class Row> std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};

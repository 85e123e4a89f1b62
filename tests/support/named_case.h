#pragma once
// Rows of parameterised tables, printed and named after their `name`.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace testing_support {

// The base of a table's case: its name names the test and prints as the parameter.
struct NamedCase {
    const char* name;
};

inline std::ostream& operator<<(std::ostream& os, const NamedCase& c) {
    return os << c.name;
}

// Names parameterised cases after their `name` field.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& test) const {
        return test.param.name;
    }
};

}  // namespace testing_support

#pragma once
// Rows of parameterised tables, printed and named after their `name`.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

struct NamedCase {
    const char* name;
};

inline std::ostream& operator<<(std::ostream& os, const NamedCase& c) {
    return os << c.name;
}

struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& test) const {
        return test.param.name;
    }
};

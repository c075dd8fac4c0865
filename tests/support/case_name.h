// Names each case of a parameterised test after the `name` field of its
// parameter, for INSTANTIATE_TEST_SUITE_P; free of GoogleTest itself.
#pragma once

#include <string>

namespace quorvel::test_kit {

struct CaseName {
    template <typename ParamInfo>
    std::string operator()(const ParamInfo& info) const {
        return std::string(info.param.name);
    }
};

} // namespace quorvel::test_kit

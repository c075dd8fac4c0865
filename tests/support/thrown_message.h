// The message of the exception a call throws, for tests that check the words.
#pragma once

#include <string>
#include <utility>

namespace quorvel::test_kit {

// What `call` throws as an E, or "(no exception)" when it returns; any other
// exception passes through, so the test fails on it.
template <class E, class Call>
std::string ThrownMessage(Call&& call) {
    try {
        std::forward<Call>(call)();
    } catch (const E& e) {
        return e.what();
    }
    return "(no exception)";
}

} // namespace quorvel::test_kit

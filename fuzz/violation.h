// How a fuzz target reports a broken promise: the message, then abort, which
// libFuzzer records as a crash with the input that caused it.
#pragma once

#include <string>

namespace quorvel::test_kit {

[[noreturn]] void Violation(const std::string& message);

} // namespace quorvel::test_kit

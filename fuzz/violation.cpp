/*
 * Writes the message to stderr, flushes it and aborts, so it never returns.
 */
#include "fuzz/violation.h"

#include <cstdio>
#include <cstdlib>

namespace quorvel::test_kit {

void Violation(const std::string& message) {
    std::fprintf(stderr, "\n*** %s\n", message.c_str());
    std::fflush(stderr);
    std::abort();
}

} // namespace quorvel::test_kit

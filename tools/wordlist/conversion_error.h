#pragma once
#include <stdexcept>
#include <string>

namespace quorvel::wordlist {

// A failure of the converter; the message names the file and the problem.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace quorvel::wordlist

// What quorvel-lookup reports as "quorvel-lookup: <message>" with exit status 2.
#pragma once

#include <stdexcept>

namespace quorvel::lookup_tool {

// The message names the file, folder or pair and says what is wrong with it.
class LookupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace quorvel::lookup_tool

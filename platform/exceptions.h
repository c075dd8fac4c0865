// Exception classes of the file layer and the container component. Each carries
// its fully formatted message; what() returns it, so a handler that only knows
// std::exception still shows the right text.
#pragma once

#include <stdexcept>
#include <string>

namespace quorvel {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

class EStreamError : public Exception {
public:
    using Exception::Exception;
};

// Raised when a rename or deletion fails.
class EFilerError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

// "Cannot open file %s"
class EFOpenError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

// "Cannot create file %s"
class EFCreateError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

// "Stream read error"
class EReadError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

// "Stream write error"
class EWriteError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

} // namespace quorvel

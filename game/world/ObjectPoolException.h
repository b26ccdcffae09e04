#pragma once
// Raised by the pool after it has logged the same message as an error.
#include <stdexcept>
#include <string>

class ObjectPoolException : public std::runtime_error {
public:
    explicit ObjectPoolException(const std::string& message) : std::runtime_error(message) {}
};

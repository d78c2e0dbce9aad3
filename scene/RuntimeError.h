#pragma once

#include <stdexcept>
#include <string>

namespace scene {

// The run-time error that stops a running handler at its step; the host reports it and ends the program.
class RuntimeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An element operation that cannot be carried out: an unknown element, or a property the element does not have.
class ElementError final : public RuntimeError {
public:
    explicit ElementError(const std::string& what) : RuntimeError("element error: " + what) {}
};

} // namespace scene

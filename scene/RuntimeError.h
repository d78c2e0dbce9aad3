#pragma once

#include <stdexcept>
#include <string>

namespace scene {

enum class Fault {
    Bounds,     // a list index outside 0..21
    Arithmetic, // invalid operation, division by zero or overflow in a step of the rules
    Element,    // an element operation that cannot be carried out
};

// The one error that stops a running handler; the host reports it and ends the program.
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(Fault fault, const std::string& what) : std::runtime_error(what), m_fault(fault) {}

    [[nodiscard]] Fault fault() const { return m_fault; }

private:
    Fault m_fault;
};

} // namespace scene

#pragma once

#include "scene/RuntimeError.h"

#include <string>

namespace logic {

enum class RuleFault {
    Bounds,     // a list index outside 0..21
    Arithmetic, // invalid operation, division by zero or overflow in a step of the rules
};

// The run-time error of a rule; like every run-time error it stops the running handler at its step.
class RuleError final : public scene::RuntimeError {
public:
    RuleError(RuleFault fault, const std::string& what) : RuntimeError(prefix(fault) + what), m_fault(fault) {}

    [[nodiscard]] RuleFault fault() const { return m_fault; }

private:
    static std::string prefix(RuleFault fault)
    {
        return fault == RuleFault::Bounds ? "index out of bounds: " : "arithmetic error: ";
    }

    RuleFault m_fault;
};

} // namespace logic

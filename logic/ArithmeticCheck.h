#pragma once

#include <concepts>
#include <initializer_list>

namespace logic {

// Watches one arithmetic step of the rules for an invalid operation, a division by zero or an overflow: through the
// floating-point status flags where the machine keeps them, and from the step's operands and result everywhere (a
// WebAssembly machine keeps no flags).
class ArithmeticCheck {
public:
    // Clears the watched flags where the machine keeps them.
    ArithmeticCheck();

    // Throws RuleError(RuleFault::Arithmetic) when the step from these operands to this result raised a watched
    // condition.
    template <std::floating_point Number> void verify(std::initializer_list<Number> operands, Number result) const;

    // Whether the result tells of a watched condition: a NaN made from operands that held none or held a signalling
    // one (invalid operation), or an infinity made from finite operands (overflow, division by zero).
    template <std::floating_point Number>
    [[nodiscard]] static bool raised(std::initializer_list<Number> operands, Number result);
};

} // namespace logic

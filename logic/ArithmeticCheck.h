#pragma once

namespace logic {

// Watches the floating-point status around one arithmetic step of the rules.
class ArithmeticCheck {
public:
    // Clears the invalid-operation, division-by-zero and overflow flags.
    ArithmeticCheck();

    // Throws RuleError(RuleFault::Arithmetic) if any of those flags was raised since construction.
    void verify() const;
};

} // namespace logic

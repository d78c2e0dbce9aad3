#include "logic/ArithmeticCheck.h"

#include "logic/RuleError.h"

#include <cfenv>

namespace logic {

namespace {
constexpr int kWatchedFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
}

ArithmeticCheck::ArithmeticCheck()
{
    std::feclearexcept(kWatchedFlags);
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): a check is verified on the step it watches
void ArithmeticCheck::verify() const
{
    if (std::fetestexcept(kWatchedFlags) != 0) {
        throw RuleError(RuleFault::Arithmetic, "invalid operation, division by zero or overflow");
    }
}

} // namespace logic

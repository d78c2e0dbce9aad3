/*
 * Detects an invalid operation, a division by zero or an overflow in one arithmetic step of the
 * rules, in two ways. Constructing a check clears the floating-point exception flags where cfenv
 * defines them. verify then tests those flags and also inspects the operands and the result, and
 * throws RuleError on either sign. A check must therefore be made just before the step it watches
 * and verified just after it. The templates are instantiated explicitly for float and double.
 */
#include "logic/ArithmeticCheck.h"

#include "logic/RuleError.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace logic {

namespace {

#if defined(FE_INVALID) && defined(FE_DIVBYZERO) && defined(FE_OVERFLOW)
constexpr bool kFlags = true;
// Where these macros are absent, the flag test is compiled out and the check rests on values
// alone.
constexpr int kWatchedFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
#else
constexpr bool kFlags = false;
constexpr int kWatchedFlags = 0;
#endif

// The quiet bit of a NaN: the highest bit of the fraction.
bool quiet(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // Bit 22 is the top of float's 23-bit fraction; bit 51 is the top of double's 52-bit fraction.
    constexpr std::uint32_t kQuietBit = std::uint32_t{1} << 22U;
    return (bits & kQuietBit) != 0;
}

bool quiet(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 51U;
    return (bits & kQuietBit) != 0;
}

} // namespace

ArithmeticCheck::ArithmeticCheck()
{
    if constexpr (kFlags) {
        std::feclearexcept(kWatchedFlags);
    }
}

template <std::floating_point Number>
bool ArithmeticCheck::raised(std::initializer_list<Number> operands, Number result)
{
    if (std::isnan(result)) {
        const bool signalling =
            std::any_of(operands.begin(), operands.end(), [](Number x) { return std::isnan(x) && !quiet(x); });
        const bool carried = std::any_of(operands.begin(), operands.end(), [](Number x) { return std::isnan(x); });
        // A quiet NaN operand carried into the result raises nothing. A NaN from non-NaN operands,
        // such as 0/0 giving NaN with carried false, is raised, and so is any NaN when an operand
        // was a signalling one.
        return signalling || !carried;
    }
    if (std::isinf(result)) {
        // 1/0 or FLT_MAX*2 give true; inf+1 gives false, since an operand was already infinite.
        return std::all_of(operands.begin(), operands.end(), [](Number x) { return std::isfinite(x); });
    }
    return false;
}

template <std::floating_point Number>
// NOLINTNEXTLINE(readability-convert-member-functions-to-static): a check is verified on the step it watches
void ArithmeticCheck::verify(std::initializer_list<Number> operands, Number result) const
{
    bool flagged = false;
    if constexpr (kFlags) {
        // The flags record any watched operation since construction, not only the step being
        // verified.
        flagged = std::fetestexcept(kWatchedFlags) != 0;
    }
    if (flagged || raised(operands, result)) {
        throw RuleError(RuleFault::Arithmetic, "invalid operation, division by zero or overflow");
    }
}

template void ArithmeticCheck::verify<float>(std::initializer_list<float>, float) const;
template void ArithmeticCheck::verify<double>(std::initializer_list<double>, double) const;
template bool ArithmeticCheck::raised<float>(std::initializer_list<float>, float);
template bool ArithmeticCheck::raised<double>(std::initializer_list<double>, double);

} // namespace logic

#include "logic/ArithmeticCheck.h"

#include "scene/RuntimeError.h"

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
        throw scene::RuntimeError(scene::Fault::Arithmetic, "arithmetic error");
    }
}

} // namespace logic

/*
 * Holds 22 optional element slots for a rule list. Each access checks its index first and throws a
 * bounds RuleError outside 0..21, and reading an empty slot throws ElementError. indexFrom turns a
 * float form variable into an int before that check.
 */
#include "logic/ReferenceList.h"

#include "logic/RuleError.h"
#include "scene/RuntimeError.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace logic {

void ReferenceList::set(int index, scene::ElementId element)
{
    checkBounds(index);
    m_slots[static_cast<std::size_t>(index)] = element;
}

scene::ElementId ReferenceList::at(int index) const
{
    checkBounds(index);
    const auto& slot = m_slots[static_cast<std::size_t>(index)];
    if (!slot) {
        throw scene::ElementError("slot " + std::to_string(index) + " refers to no element");
    }
    return *slot;
}

bool ReferenceList::empty(int index) const
{
    checkBounds(index);
    return !m_slots[static_cast<std::size_t>(index)].has_value();
}

int ReferenceList::indexFrom(float value)
{
    // The default rounding mode rounds ties to even: 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(static_cast<double>(value));
    const bool fits = rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
                      rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::max());
    // NaN fails both comparisons; 2147483648 is refused, while -2147483648 fits.
    if (!fits) { // also NaN
        throw RuleError(RuleFault::Bounds, "an index beyond the whole numbers");
    }
    return static_cast<int>(rounded);
}

void ReferenceList::checkBounds(int index)
{
    if (index < 0 || index >= kSlotCount) {
        throw RuleError(RuleFault::Bounds, "index " + std::to_string(index) + " is outside 0..21");
    }
}

} // namespace logic

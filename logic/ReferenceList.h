#pragma once

#include "scene/ElementId.h"

#include <array>
#include <optional>

namespace logic {

// A list of 22 slots, each empty or naming one picture element; the list does not own the elements.
class ReferenceList {
public:
    static constexpr int kSlotCount = 22;

    // Throws RuleError(RuleFault::Bounds) for an index outside 0..21.
    void set(int index, scene::ElementId element);
    // Throws RuleError(RuleFault::Bounds) for an index outside 0..21, scene::ElementError for an empty slot.
    [[nodiscard]] scene::ElementId at(int index) const;
    [[nodiscard]] bool empty(int index) const;

    // A form variable used as an index: converted to a 32-bit whole number (ties to even); a value beyond that
    // range is refused with the bounds error like any other index outside 0..21.
    [[nodiscard]] static int indexFrom(float value);

private:
    static void checkBounds(int index);

    std::array<std::optional<scene::ElementId>, kSlotCount> m_slots{};
};

} // namespace logic

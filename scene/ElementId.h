#pragma once

#include <compare>

namespace scene {

// Names one element by its place in the scene order (0 is the top of the stack); stays valid for the whole run.
struct ElementId {
    int place = 0;

    // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 mistakes the defaulted comparison for a 0 literal
    friend constexpr auto operator<=>(ElementId, ElementId) = default;
};

} // namespace scene

#pragma once

#include "scene/ElementId.h"

#include <optional>

namespace scene {

// A click as the player makes it: the button pressed and released over the same element. The press belongs to the
// highest element under it, even a disabled one, so a click never reaches what lies beneath.
class ClickGesture {
public:
    // The element under a press (none: the bare background, or outside the scene).
    void press(std::optional<ElementId> hit);
    // The element clicked by a release over the element hit: the one pressed, if the release is over it too.
    [[nodiscard]] std::optional<ElementId> release(std::optional<ElementId> hit);
    // Forgets a press whose release will never come.
    void cancel();

    [[nodiscard]] bool pressed() const { return m_pressed.has_value(); }

private:
    std::optional<ElementId> m_pressed;
};

} // namespace scene

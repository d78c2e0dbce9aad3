/*
 * Reports a click only when a press and the release after it hit the same element.
 */
#include "scene/ClickGesture.h"

#include <utility>

namespace scene {

void ClickGesture::press(std::optional<ElementId> hit)
{
    m_pressed = hit;
}

std::optional<ElementId> ClickGesture::release(std::optional<ElementId> hit)
{
    // Each release clears the press, and a release with no hit after a press with no hit gives no
    // click, though the two compare equal.
    const std::optional<ElementId> pressed = std::exchange(m_pressed, std::nullopt);
    if (pressed.has_value() && hit == pressed) {
        return pressed;
    }
    return std::nullopt;
}

void ClickGesture::cancel()
{
    m_pressed.reset();
}

} // namespace scene

#pragma once

#include "scene/ElementId.h"
#include "scene/Units.h"

#include <string_view>

namespace scene {

class Scene;

// The short name of the whole scene, for assistive technology.
inline constexpr std::string_view kSceneName = "Contalino: sottrazioni sulla linea dei numeri";

// An element that can act on a click, as assistive technology sees it: a button with a name, a place, and a state.
struct AccessibleButton {
    ElementId element;
    std::string_view name; // valid until the scene next changes
    PixelRect rect;
    bool enabled = false;
};

// The name a button is known by: a label's caption, a picture's tooltip.
[[nodiscard]] std::string_view accessibleName(const Scene& scene, ElementId element);

} // namespace scene

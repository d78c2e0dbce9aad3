#pragma once

#include "scene/ElementId.h"

#include <optional>

namespace scene {

class Scene;

// The highest visible label or picture whose whole rectangle holds the point (in twips); lines are never hit.
[[nodiscard]] std::optional<ElementId> hitTest(const Scene& scene, int xTwips, int yTwips);

// The element that a click at the point reaches: the one hit, if it is enabled. A click on a disabled element is
// lost; it never reaches the element beneath.
[[nodiscard]] std::optional<ElementId> clickTarget(const Scene& scene, int xTwips, int yTwips);

} // namespace scene

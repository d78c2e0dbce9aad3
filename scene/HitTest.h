#pragma once

#include "scene/ElementId.h"
#include "scene/Units.h"

#include <optional>

namespace scene {

class Scene;

// The highest visible label or picture whose whole rectangle holds the point (in twips); lines are never hit.
[[nodiscard]] std::optional<ElementId> hitTest(const Scene& scene, int xTwips, int yTwips);

// The element under a pixel of the client area, tested at the pixel's centre.
[[nodiscard]] std::optional<ElementId> hitTest(const Scene& scene, PixelPoint pixel);

} // namespace scene

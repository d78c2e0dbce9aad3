#pragma once

#include "scene/ElementId.h"

#include <optional>

namespace scene {

class Scene;

// The highest visible label or picture whose whole rectangle holds the point (in twips); lines are never hit.
[[nodiscard]] std::optional<ElementId> hitTest(const Scene& scene, int xTwips, int yTwips);

} // namespace scene

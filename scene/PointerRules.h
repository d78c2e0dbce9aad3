#pragma once

#include "scene/ElementId.h"

#include <optional>
#include <string_view>

namespace scene {

class Scene;

// What the pointer shows over the element hit (none: the bare background).

// The cursor picture to show: the element's own where it has the custom pointer and acts now; empty where the
// crosshair shows.
[[nodiscard]] std::string_view cursorPicture(const Scene& scene, std::optional<ElementId> hit);
// The tooltip to show after the usual delay: an enabled picture's own; empty where none shows.
[[nodiscard]] std::string_view toolTip(const Scene& scene, std::optional<ElementId> hit);

} // namespace scene

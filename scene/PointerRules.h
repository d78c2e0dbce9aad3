#pragma once

#include "scene/ElementId.h"

#include <optional>
#include <string_view>

namespace scene {

class Scene;

// What the pointer shows over the element hit (none: the bare background): the element's own cursor picture where
// the element has the custom pointer and acts now, the crosshair everywhere else; and the tooltip of an enabled
// picture.
class PointerRules {
public:
    // The cursor picture to show; empty where the crosshair shows.
    [[nodiscard]] static std::string_view cursorPicture(const Scene& scene, std::optional<ElementId> hit);
    // The tooltip to show after the usual delay; empty where none shows.
    [[nodiscard]] static std::string_view toolTip(const Scene& scene, std::optional<ElementId> hit);
    // The copy of the cursor picture for a screen ratio: the 2x one from 1.5 on, where it is sharper than the 1x
    // one scaled.
    [[nodiscard]] static int cursorScale(double devicePixelRatio);
};

} // namespace scene

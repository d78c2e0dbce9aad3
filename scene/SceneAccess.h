#pragma once

#include "scene/ElementId.h"

#include <string>
#include <string_view>

namespace scene {

// The narrow set of operations through which the game's logic reaches the scene.
class SceneAccess {
public:
    virtual ~SceneAccess() = default;

    // Throws ElementError when no such element exists.
    [[nodiscard]] virtual ElementId find(std::string_view name) const = 0;
    [[nodiscard]] virtual ElementId find(std::string_view name, int index) const = 0;

    // Labels and images only; throws ElementError on a line or a caption of a non-label.
    virtual void setVisible(ElementId id, bool visible) = 0;
    virtual void setEnabled(ElementId id, bool enabled) = 0;
    virtual void setCaption(ElementId id, std::string_view caption) = 0;
    [[nodiscard]] virtual std::string caption(ElementId id) const = 0;
};

} // namespace scene

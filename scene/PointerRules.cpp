/*
 * Decides what the pointer shows over a hit element: nothing over the background, a line or a
 * disabled element; otherwise a custom-pointer element's own cursor picture, and an image's
 * tooltip.
 */
#include "scene/PointerRules.h"

#include "scene/Scene.h"

namespace scene {

std::string_view cursorPicture(const Scene& scene, std::optional<ElementId> hit)
{
    if (!hit.has_value() || !scene.enabled(*hit)) {
        return {};
    }
    const ElementDesign& design = scene.design(*hit);
    return design.pointer == MousePointer::Custom ? design.mouseIcon : std::string_view();
}

std::string_view toolTip(const Scene& scene, std::optional<ElementId> hit)
{
    if (!hit.has_value() || !scene.enabled(*hit)) {
        return {};
    }
    const ElementDesign& design = scene.design(*hit);
    return design.kind == ElementKind::Image ? design.toolTip : std::string_view();
}

} // namespace scene

/*
 * Gives a label its current caption as its accessible name, and any other element its design
 * tooltip.
 */
#include "scene/Accessibility.h"

#include "scene/Scene.h"

namespace scene {

std::string_view accessibleName(const Scene& scene, ElementId element)
{
    const ElementDesign& design = scene.design(element);
    return design.kind == ElementKind::Label ? std::string_view(scene.captionText(element)) : design.toolTip;
}

} // namespace scene

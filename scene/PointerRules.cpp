#include "scene/PointerRules.h"

#include "scene/Scene.h"

namespace scene {

namespace {

constexpr double kHighDensityRatio = 1.5;
constexpr int kHighDensityScale = 2;

} // namespace

std::string_view PointerRules::cursorPicture(const Scene& scene, std::optional<ElementId> hit)
{
    if (!hit.has_value() || !scene.enabled(*hit)) {
        return {};
    }
    const ElementDesign& design = scene.design(*hit);
    return design.pointer == MousePointer::Custom ? design.mouseIcon : std::string_view();
}

std::string_view PointerRules::toolTip(const Scene& scene, std::optional<ElementId> hit)
{
    if (!hit.has_value() || !scene.enabled(*hit)) {
        return {};
    }
    const ElementDesign& design = scene.design(*hit);
    return design.kind == ElementKind::Image ? design.toolTip : std::string_view();
}

int PointerRules::cursorScale(double devicePixelRatio)
{
    return devicePixelRatio >= kHighDensityRatio ? kHighDensityScale : 1;
}

} // namespace scene

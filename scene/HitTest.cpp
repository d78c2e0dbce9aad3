/*
 * Walks the scene from place 0, the top, and returns the first visible element that is not a line
 * and whose rectangle holds the point, so a higher element hides any below it.
 */
#include "scene/HitTest.h"

#include "scene/Scene.h"

namespace scene {

std::optional<ElementId> hitTest(const Scene& scene, int xTwips, int yTwips)
{
    for (int place = 0; place < scene.size(); ++place) {
        const ElementId id{place};
        const ElementDesign& design = scene.design(id);
        // A hidden element lets the point fall through to lower ones.
        if (design.kind == ElementKind::Line || !scene.visible(id)) {
            continue;
        }
        if (design.rect.contains(xTwips, yTwips)) {
            return id;
        }
    }
    return std::nullopt;
}

std::optional<ElementId> hitTest(const Scene& scene, PixelPoint pixel)
{
    return hitTest(scene, pixelCentreTwips(pixel.x), pixelCentreTwips(pixel.y));
}

} // namespace scene

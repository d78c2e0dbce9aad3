#pragma once

#include "scene/DrawStep.h"
#include "scene/ElementId.h"
#include "scene/PixelRegion.h"
#include "scene/Units.h"

#include <optional>
#include <span>
#include <vector>

namespace scene {

class PictureSizes;
class Scene;
struct ElementDesign;
struct FontDesign;

// How the scene is painted: what is drawn where, in which order, with which picture copy and font. Every host carries
// these steps out on its own canvas and decides nothing of them.
class SceneDrawing {
public:
    SceneDrawing(const Scene& scene, const PictureSizes& pictures);

    // The steps that paint an area, given as rectangles that never overlap, at a screen ratio: the button face where
    // the background picture does not reach, the background at its natural size from the top-left corner, then every
    // visible element that reaches the area, from the bottom of the stack to its top, once for each of the area's
    // rectangles it meets and clipped to it; last, where an element is given, the focus ring around it.
    [[nodiscard]] std::vector<DrawStep> steps(std::span<const PixelRect> area, double devicePixelRatio,
                                              std::optional<ElementId> focusRing = std::nullopt) const;

    // The pixels an element may touch when drawn: its rectangle, or its line with the pen's width, grown by a little
    // for antialiased text.
    [[nodiscard]] static PixelRect reach(const ElementDesign& design);
    // What has to be painted again after these elements changed.
    [[nodiscard]] PixelRegion damage(std::span<const ElementId> changed) const;
    // The pixels the focus ring around an element covers.
    [[nodiscard]] PixelRect ringReach(ElementId element) const;

    // A label's font, its point size turned into whole pixels at 96 dots per inch.
    [[nodiscard]] static TextFont textFont(const FontDesign& font);

private:
    [[nodiscard]] DrawStep elementStep(ElementId element, const PixelRect& clip, int copyScale) const;
    void addRing(ElementId element, std::span<const PixelRect> area, std::vector<DrawStep>& steps) const;

    const Scene& m_scene;
    const PictureSizes& m_pictures;
};

} // namespace scene

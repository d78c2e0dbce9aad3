/*
 * Turns the scene's current state into an ordered list of draw steps for a set of rectangles:
 * first the bare face and the form's background picture, then each visible element clipped to each
 * rectangle it meets, then the two-band focus ring. reach, damage and ringReach give the pixel
 * extents that callers repaint after a change or a focus move, matching what the steps may touch.
 * Twips become pixels through the rounding in Units, and fonts become pixel sizes at 96 dots per
 * inch.
 */
#include "scene/SceneDrawing.h"

#include "scene/CopyScale.h"
#include "scene/ElementDesign.h"
#include "scene/PictureSizes.h"
#include "scene/Scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace scene {

namespace {

// Points to pixels at 96 dots per inch: a 12-point font gives 16 pixels, a 10-point one 13.33,
// which rounds to 13.
constexpr double kPixelsPerPoint = 96.0 / 72.0;
constexpr int kTextMargin = 2; // pixels around an element that antialiasing may touch

// The focus ring: two bands around the element, a dark one next to it and a light one outside, so that it stands out
// on the bright sand and on the dark water alike.
constexpr int kRingBand = 2;
constexpr Rgb kRingDark{16, 24, 64};
constexpr Rgb kRingLight{255, 255, 255};

} // namespace

SceneDrawing::SceneDrawing(const Scene& scene, const PictureSizes& pictures) : m_scene(scene), m_pictures(pictures) {}

TextFont SceneDrawing::textFont(const FontDesign& font)
{
    return {font.face,      static_cast<int>(std::lround(font.pointSize * kPixelsPerPoint)),
            font.bold,      font.italic,
            font.underline, font.strikeout};
}

PixelRect SceneDrawing::reach(const ElementDesign& design)
{
    if (design.kind != ElementKind::Line) {
        // Labels and images: the rectangle in whole pixels, two pixels larger on every side.
        return toPixels(design.rect).grown(kTextMargin);
    }
    const PixelPoint from = toPixels(design.ends.x1, design.ends.y1);
    const PixelPoint to = toPixels(design.ends.x2, design.ends.y2);
    // The box spans both ends inclusively: ends at pixels (10,20) and (4,30) give left 4, top 20,
    // width 7, height 11; with a border width of 1 it then grows by 3 on every side.
    const PixelRect ends{std::min(from.x, to.x), std::min(from.y, to.y), std::abs(to.x - from.x) + 1,
                         std::abs(to.y - from.y) + 1};
    return ends.grown(design.borderWidth + kTextMargin);
}

PixelRegion SceneDrawing::damage(std::span<const ElementId> changed) const
{
    PixelRegion area;
    for (const ElementId element : changed) {
        // Each reach comes from the design alone, not the state, so a hidden element still marks
        // the pixels where it stood.
        area.add(reach(m_scene.design(element)));
    }
    return area;
}

PixelRect SceneDrawing::ringReach(ElementId element) const
{
    // Grown by both bands, four pixels a side, the full extent that addRing paints.
    return toPixels(m_scene.design(element).rect).grown(2 * kRingBand);
}

std::vector<DrawStep> SceneDrawing::steps(std::span<const PixelRect> area, double devicePixelRatio,
                                          std::optional<ElementId> focusRing) const
{
    // One copy scale for the whole paint, used by the background and by every image.
    const int scale = pictureCopyScale(devicePixelRatio);
    std::vector<DrawStep> result;
    const std::string_view background = m_scene.form().picture;
    const PixelSize size = m_pictures.size(background);
    const PixelRect picture{0, 0, size.width, size.height};
    for (const PixelRect& rect : area) {
        // The button face shows only where the picture does not reach.
        for (const PixelRect& bare : PixelRegion::subtracted(rect, picture)) {
            result.push_back({bare, FaceFill{bare}, std::nullopt});
        }
        if (!rect.intersected(picture).empty()) {
            // The step is clipped to the whole area rectangle, while the picture keeps its own
            // rectangle at the top-left corner.
            result.push_back({rect, PictureDraw{background, picture, scale}, std::nullopt});
        }
    }
    // Places run from last to first, so place 0 is drawn last and lies on top of every other
    // element.
    for (int place = m_scene.size() - 1; place >= 0; --place) {
        const ElementId element{place};
        if (!m_scene.visible(element)) {
            continue;
        }
        const ElementDesign& design = m_scene.design(element);
        if (design.kind == ElementKind::Label && m_scene.captionText(element).empty()) {
            continue; // an empty caption draws nothing
        }
        const PixelRect elementReach = reach(design);
        for (const PixelRect& rect : area) {
            // An element yields one step per area rectangle it meets; since the rectangles never
            // overlap, no pixel gets the same element twice.
            if (const PixelRect part = rect.intersected(elementReach); !part.empty()) {
                result.push_back(elementStep(element, part, scale));
            }
        }
    }
    if (focusRing.has_value()) {
        // Added after every element so the ring stays on top.
        addRing(*focusRing, area, result);
    }
    return result;
}

void SceneDrawing::addRing(ElementId element, std::span<const PixelRect> area, std::vector<DrawStep>& steps) const
{
    const PixelRect rect = toPixels(m_scene.design(element).rect);
    // The dark band hugs the element (grown by 0) and the light one sits kRingBand pixels further
    // out; each band is a frame kRingBand pixels thick.
    for (const auto& [grown, color] : {std::pair{0, kRingDark}, std::pair{kRingBand, kRingLight}}) {
        const PixelRect inner = rect.grown(grown);
        const PixelRect outer = inner.grown(kRingBand);
        // Top and bottom strips run the full outer width and so cover the corners, while the side
        // strips span only the inner height: for an element at (10,10,20,8) the dark top strip is
        // (8,8,24,2) and its left strip (8,10,2,8).
        const std::array<PixelRect, 4> bands{{
            {outer.left, outer.top, outer.width, kRingBand},
            {outer.left, inner.bottom(), outer.width, kRingBand},
            {outer.left, inner.top, kRingBand, inner.height},
            {inner.right(), inner.top, kRingBand, inner.height},
        }};
        for (const PixelRect& band : bands) {
            for (const PixelRect& rectOfArea : area) {
                if (const PixelRect part = rectOfArea.intersected(band); !part.empty()) {
                    // The fill keeps the whole band as its shape while the clip is its part inside
                    // this area rectangle; the step carries the element.
                    steps.push_back({part, SolidFill{band, color}, element});
                }
            }
        }
    }
}

DrawStep SceneDrawing::elementStep(ElementId element, const PixelRect& clip, int copyScale) const
{
    const ElementDesign& design = m_scene.design(element);
    switch (design.kind) {
    case ElementKind::Line:
        return {clip,
                LineDraw{toPixels(design.ends.x1, design.ends.y1), toPixels(design.ends.x2, design.ends.y2),
                         design.borderWidth, design.borderColor},
                element};
    case ElementKind::Image:
        return {clip, PictureDraw{design.picture, toPixels(design.rect), copyScale}, element};
    case ElementKind::Label:
        // Only labels fall through to the text step below.
        break;
    }
    const std::string& caption = m_scene.captionText(element);
    // The text is greyed when the element is disabled, and the last flag is true while the caption
    // still equals its design-time text.
    return {clip,
            TextDraw{caption, toPixels(design.rect), textFont(design.font), design.alignment, design.foreColor,
                     !m_scene.enabled(element), caption == design.caption},
            element};
}

} // namespace scene

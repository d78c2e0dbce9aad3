#pragma once

#include "scene/Units.h"

#include <vector>

namespace scene {

// A part of the client area as rectangles that never overlap, so that nothing in it is painted twice.
class PixelRegion {
public:
    PixelRegion() = default;
    explicit PixelRegion(const PixelRect& rect);

    // Adds what the rectangle covers beyond the region.
    void add(const PixelRect& rect);

    // The region's rectangles, none overlapping another.
    [[nodiscard]] const std::vector<PixelRect>& rects() const { return m_rects; }
    [[nodiscard]] bool empty() const { return m_rects.empty(); }
    [[nodiscard]] bool contains(PixelPoint point) const;

    // What is left of a rectangle once another is taken out of it: up to four rectangles.
    [[nodiscard]] static std::vector<PixelRect> subtracted(const PixelRect& from, const PixelRect& taken);

private:
    // Appends to the pieces what is left of a rectangle once another is taken out of it.
    static void cut(const PixelRect& from, const PixelRect& taken, std::vector<PixelRect>& pieces);

    std::vector<PixelRect> m_rects;
};

} // namespace scene

#include "scene/PixelRegion.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace scene {

PixelRegion::PixelRegion(const PixelRect& rect)
{
    add(rect);
}

std::vector<PixelRect> PixelRegion::subtracted(const PixelRect& from, const PixelRect& taken)
{
    std::vector<PixelRect> pieces;
    cut(from, taken, pieces);
    return pieces;
}

void PixelRegion::cut(const PixelRect& from, const PixelRect& taken, std::vector<PixelRect>& pieces)
{
    const PixelRect common = from.intersected(taken);
    if (common.empty()) {
        if (!from.empty()) {
            pieces.push_back(from);
        }
        return;
    }
    // The bands above and below the common part across the whole width, then its left and right beside it.
    for (const PixelRect& piece :
         {PixelRect{from.left, from.top, from.width, common.top - from.top},
          PixelRect{from.left, common.bottom(), from.width, from.bottom() - common.bottom()},
          PixelRect{from.left, common.top, common.left - from.left, common.height},
          PixelRect{common.right(), common.top, from.right() - common.right(), common.height}}) {
        if (!piece.empty()) {
            pieces.push_back(piece);
        }
    }
}

void PixelRegion::add(const PixelRect& rect)
{
    if (rect.empty()) {
        return;
    }
    // What is not yet covered, cut down by each rectangle held in turn; two buffers, reused.
    std::vector<PixelRect> pieces{rect};
    std::vector<PixelRect> left;
    for (const PixelRect& held : m_rects) {
        left.clear();
        for (const PixelRect& piece : pieces) {
            cut(piece, held, left);
        }
        std::swap(pieces, left);
        if (pieces.empty()) {
            return;
        }
    }
    m_rects.insert(m_rects.end(), pieces.begin(), pieces.end());
}

bool PixelRegion::contains(PixelPoint point) const
{
    return std::any_of(m_rects.begin(), m_rects.end(), [point](const PixelRect& rect) { return rect.contains(point); });
}

} // namespace scene

#include "scene/PixelRegion.h"

#include <algorithm>
#include <utility>

namespace scene {

PixelRegion::PixelRegion(const PixelRect& rect)
{
    add(rect);
}

std::vector<PixelRect> PixelRegion::subtracted(const PixelRect& from, const PixelRect& taken)
{
    const PixelRect common = from.intersected(taken);
    if (common.empty()) {
        return from.empty() ? std::vector<PixelRect>{} : std::vector<PixelRect>{from};
    }
    // The bands above and below the common part across the whole width, then its left and right beside it.
    std::vector<PixelRect> pieces{
        {from.left, from.top, from.width, common.top - from.top},
        {from.left, common.bottom(), from.width, from.bottom() - common.bottom()},
        {from.left, common.top, common.left - from.left, common.height},
        {common.right(), common.top, from.right() - common.right(), common.height},
    };
    std::erase_if(pieces, [](const PixelRect& piece) { return piece.empty(); });
    return pieces;
}

void PixelRegion::add(const PixelRect& rect)
{
    std::vector<PixelRect> pieces;
    if (!rect.empty()) {
        pieces.push_back(rect);
    }
    for (const PixelRect& held : m_rects) {
        std::vector<PixelRect> left;
        for (const PixelRect& piece : pieces) {
            const std::vector<PixelRect> rest = subtracted(piece, held);
            left.insert(left.end(), rest.begin(), rest.end());
        }
        pieces = std::move(left);
    }
    m_rects.insert(m_rects.end(), pieces.begin(), pieces.end());
}

bool PixelRegion::contains(PixelPoint point) const
{
    return std::any_of(m_rects.begin(), m_rects.end(), [point](const PixelRect& rect) { return rect.contains(point); });
}

} // namespace scene

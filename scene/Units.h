#pragma once

namespace scene {

// A rectangle in twips, measured from the top-left corner of the client area.
struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    [[nodiscard]] constexpr int right() const { return left + width; }
    [[nodiscard]] constexpr int bottom() const { return top + height; }
    // Half-open: a point on the right or bottom edge lies outside.
    [[nodiscard]] constexpr bool contains(int x, int y) const
    {
        return x >= left && x < right() && y >= top && y < bottom();
    }
};

// Twips per pixel at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;

// A twip measure as whole pixels, rounded to the nearest pixel (halves away from zero).
[[nodiscard]] constexpr int toPixels(int twips)
{
    const int half = kTwipsPerPixel / 2;
    return twips >= 0 ? (twips + half) / kTwipsPerPixel : -((-twips + half) / kTwipsPerPixel);
}

// The twip at the top-left corner of a pixel.
[[nodiscard]] constexpr int toTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

// The twip at the centre of a pixel: where a mouse position in whole pixels is hit-tested.
[[nodiscard]] constexpr int pixelCentreTwips(int pixels)
{
    return toTwips(pixels) + kTwipsPerPixel / 2;
}

// A point in whole pixels.
struct PixelPoint {
    int x = 0;
    int y = 0;

    friend constexpr bool operator==(PixelPoint, PixelPoint) = default;
};

// A size in whole pixels.
struct PixelSize {
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(PixelSize, PixelSize) = default;
};

// A rectangle in whole pixels.
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    [[nodiscard]] constexpr int right() const { return left + width; }  // one past the last column
    [[nodiscard]] constexpr int bottom() const { return top + height; } // one past the last row
    [[nodiscard]] constexpr bool empty() const { return width <= 0 || height <= 0; }
    [[nodiscard]] constexpr PixelSize size() const { return {width, height}; }
    [[nodiscard]] constexpr bool contains(PixelPoint point) const
    {
        return point.x >= left && point.x < right() && point.y >= top && point.y < bottom();
    }
    // The common part of two rectangles; empty where they do not meet.
    [[nodiscard]] constexpr PixelRect intersected(const PixelRect& other) const
    {
        const int newLeft = left > other.left ? left : other.left;
        const int newTop = top > other.top ? top : other.top;
        const int newRight = right() < other.right() ? right() : other.right();
        const int newBottom = bottom() < other.bottom() ? bottom() : other.bottom();
        if (newRight <= newLeft || newBottom <= newTop) {
            return {};
        }
        return {newLeft, newTop, newRight - newLeft, newBottom - newTop};
    }
    // The rectangle grown by a margin on every side.
    [[nodiscard]] constexpr PixelRect grown(int margin) const
    {
        return {left - margin, top - margin, width + 2 * margin, height + 2 * margin};
    }

    friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A point in twips as whole pixels.
[[nodiscard]] constexpr PixelPoint toPixels(int xTwips, int yTwips)
{
    return {toPixels(xTwips), toPixels(yTwips)};
}

// The whole pixels an element covers: each edge rounded to the nearest pixel.
[[nodiscard]] constexpr PixelRect toPixels(const TwipRect& rect)
{
    const int left = toPixels(rect.left);
    const int top = toPixels(rect.top);
    return {left, top, toPixels(rect.right()) - left, toPixels(rect.bottom()) - top};
}

} // namespace scene

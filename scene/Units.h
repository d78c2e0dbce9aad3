#pragma once

#include "scene/ElementDesign.h"

namespace scene {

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

// A rectangle in whole pixels.
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The whole pixels an element covers: each edge rounded to the nearest pixel.
[[nodiscard]] constexpr PixelRect toPixels(const Rect& rect)
{
    const int left = toPixels(rect.left);
    const int top = toPixels(rect.top);
    return {left, top, toPixels(rect.right()) - left, toPixels(rect.bottom()) - top};
}

} // namespace scene

#pragma once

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

} // namespace scene

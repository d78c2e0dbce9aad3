#pragma once

namespace scene {

// The pictures come in two copies: drawn for the scene's own pixels (1x), and with twice as many pixels each way for
// dense screens (2x). Which copy serves a screen is decided here, for every host.

// The scale of the sharper copy.
inline constexpr int kHighDensityScale = 2;

// The copy a picture is drawn from at a screen ratio: the 1x copy up to ratio 1, the 2x copy above, so that a picture
// is never drawn from fewer pixels than the screen shows.
[[nodiscard]] constexpr int pictureCopyScale(double devicePixelRatio)
{
    return devicePixelRatio > 1.0 ? kHighDensityScale : 1;
}

// The device pixels that cover a length of logical pixels at a screen ratio, to the nearest whole pixel: the size a
// picture is made ready at for a ratio its copies were not drawn for.
[[nodiscard]] constexpr int devicePixels(int logical, double devicePixelRatio)
{
    constexpr double kHalf = 0.5;
    return static_cast<int>(logical * devicePixelRatio + kHalf);
}

// The copy the cursor is made from at a screen ratio: the 2x copy from 1.5 on, where it is sharper than the 1x one
// scaled by the window system.
[[nodiscard]] constexpr int cursorCopyScale(double devicePixelRatio)
{
    constexpr double kSharperFrom = 1.5;
    return devicePixelRatio >= kSharperFrom ? kHighDensityScale : 1;
}

} // namespace scene

#pragma once

#include "scene/ElementDesign.h"
#include "scene/Units.h"

#include <QPoint>
#include <QPointF>
#include <QRect>

#include <cmath>

namespace host {

// Where twips meet the window's logical pixels (15 twips to a pixel, whatever the screen's density).

// The whole pixels an element covers: each edge rounded to the nearest pixel.
[[nodiscard]] inline QRect pixelRect(const scene::Rect& rect)
{
    const scene::PixelRect pixels = scene::toPixels(rect);
    return {pixels.left, pixels.top, pixels.width, pixels.height};
}

// A twip measure as logical pixels, rounded.
[[nodiscard]] inline QPoint pixelPoint(int xTwips, int yTwips)
{
    return {scene::toPixels(xTwips), scene::toPixels(yTwips)};
}

// The pixel under a mouse position (which may fall between pixels at fractional densities).
[[nodiscard]] inline QPoint pixelUnder(QPointF position)
{
    return {static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y()))};
}

} // namespace host

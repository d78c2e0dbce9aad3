#pragma once

#include "scene/ElementDesign.h"
#include "scene/Units.h"

#include <QPoint>
#include <QPointF>
#include <QRect>

#include <cmath>

namespace host {

// Where twips meet the window's logical pixels (15 twips to a pixel, whatever the screen's density).

[[nodiscard]] inline QRect toQRect(const scene::PixelRect& rect)
{
    return {rect.left, rect.top, rect.width, rect.height};
}

[[nodiscard]] inline QPoint toQPoint(scene::PixelPoint point)
{
    return {point.x, point.y};
}

// The whole pixels an element covers: each edge rounded to the nearest pixel.
[[nodiscard]] inline QRect pixelRect(const scene::Rect& rect)
{
    return toQRect(scene::toPixels(rect));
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

#pragma once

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

// The whole logical pixels a rectangle in twips covers: each edge rounded to the nearest pixel.
[[nodiscard]] inline QRect qRectOf(const scene::TwipRect& rect)
{
    return toQRect(scene::toPixels(rect));
}

// The pixel under a mouse position (which may fall between pixels at fractional densities).
[[nodiscard]] inline QPoint pixelUnder(QPointF position)
{
    return {static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y()))};
}

} // namespace host

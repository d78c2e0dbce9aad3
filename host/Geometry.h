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
    const int left = scene::toPixels(rect.left);
    const int top = scene::toPixels(rect.top);
    return {left, top, scene::toPixels(rect.right()) - left, scene::toPixels(rect.bottom()) - top};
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

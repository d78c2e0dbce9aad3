#pragma once

#include "host/CatalogueSizes.h"
#include "host/PictureCache.h"
#include "host/ScenePainter.h"
#include "scene/Scene.h"
#include "scene/SceneDrawing.h"

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRect>

#include <span>

namespace hosttest {

// An area of the window (logical pixels) as the game's own painter paints the scene there at a screen ratio, onto
// black: what the painter leaves untouched stays black.
inline QImage paintedScene(const scene::Scene& scene, host::PictureCache& pictures, const QRect& area, qreal ratio,
                           const QPalette& palette)
{
    QImage image(host::PictureCache::deviceSize(area.size(), ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.translate(-area.topLeft());
    const host::CatalogueSizes sizes;
    const scene::PixelRect rect{area.x(), area.y(), area.width(), area.height()};
    host::ScenePainter(pictures).paint(painter, scene::SceneDrawing(scene, sizes).steps(std::span(&rect, 1), ratio),
                                       palette);
    return image;
}

} // namespace hosttest

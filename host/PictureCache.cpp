#include "host/PictureCache.h"

#include "art/Catalogue.h"
#include "art/KeyedScaling.h"
#include "host/Geometry.h"
#include "host/PictureSource.h"
#include "scene/CopyScale.h"
#include "scene/Scene.h"

namespace host {

namespace {

// Whether a copy is what the window can draw: the size asked for, in one of the two formats it draws fast.
bool usable(const QImage& copy, QSize deviceSize)
{
    return !copy.isNull() && copy.size() == deviceSize &&
           (copy.format() == QImage::Format_RGB32 || copy.format() == QImage::Format_ARGB32_Premultiplied);
}

} // namespace

PictureCache::PictureCache(const PictureSource& source) : m_source(source) {}

QSize PictureCache::deviceSize(QSize logicalSize, qreal devicePixelRatio)
{
    return {scene::devicePixels(logicalSize.width(), devicePixelRatio),
            scene::devicePixels(logicalSize.height(), devicePixelRatio)};
}

QImage PictureCache::scaleKeyed(const QImage& source, QSize size)
{
    return art::scaleKeyed(source, size, art::Catalogue::keyThreshold());
}

QImage PictureCache::sourceCopy(std::string_view name, QSize logicalSize, int copyScale) const
{
    const QImage copy = m_source.copy(name, logicalSize, copyScale);
    return usable(copy, deviceSize(logicalSize, copyScale)) ? copy : QImage();
}

QImage PictureCache::makeReady(std::string_view name, QSize logicalSize, int copyScale, qreal devicePixelRatio)
{
    QImage copy = sourceCopy(name, logicalSize, copyScale);
    const QSize device = deviceSize(logicalSize, devicePixelRatio);
    if (copy.isNull() || device.isEmpty()) {
        return {};
    }
    if (copy.size() == device || copy.format() == QImage::Format_RGB32) {
        // Drawn as it is: at ratios 1 and 2 pixel for pixel; an opaque picture needs no keying and is scaled
        // smoothly as it is drawn, so the window opens sooner.
        return copy;
    }
    // At the common ratios the build has scaled it already, just as it would be scaled here.
    if (QImage ready = m_source.readyScaled(name, logicalSize, copyScale, device); usable(ready, device)) {
        return ready;
    }
    ++m_scaledCount;
    return scaleKeyed(copy, device);
}

void PictureCache::noteFailure(std::string_view name)
{
    const QString failed = QString::fromUtf8(name);
    if (!m_failures.contains(failed)) {
        m_failures.append(failed);
    }
}

const QImage& PictureCache::picture(std::string_view name, QSize logicalSize, int copyScale, qreal devicePixelRatio)
{
    auto named = m_ready.find(name);
    if (named == m_ready.end()) {
        named = m_ready.emplace(std::string(name), std::map<Size, QImage>()).first;
    }
    const Size size{logicalSize.width(), logicalSize.height(), copyScale, devicePixelRatio};
    if (const auto found = named->second.find(size); found != named->second.end()) {
        return found->second;
    }
    QImage ready = makeReady(name, logicalSize, copyScale, devicePixelRatio);
    if (ready.isNull()) {
        noteFailure(name);
    }
    return named->second.emplace(size, std::move(ready)).first->second;
}

bool PictureCache::prepare(const scene::Scene& scene, qreal devicePixelRatio)
{
    // Only whether each copy the drawing will name is there and sound: the scaling at odd ratios waits until a
    // picture is first drawn.
    const int copyScale = scene::pictureCopyScale(devicePixelRatio);
    const auto check = [this, copyScale](std::string_view name, QSize logicalSize) {
        if (sourceCopy(name, logicalSize, copyScale).isNull()) {
            noteFailure(name);
        }
    };
    const std::string_view background = scene.form().picture;
    check(background, art::Catalogue::size(background));
    for (int place = 0; place < scene.size(); ++place) {
        const scene::ElementDesign& design = scene.design(scene::ElementId{place});
        if (!design.picture.empty()) {
            check(design.picture, qRectOf(design.rect).size());
        }
    }
    return m_failures.isEmpty();
}

} // namespace host

#include "host/PictureCache.h"

#include "art/Catalogue.h"
#include "host/Geometry.h"
#include "host/PictureSource.h"
#include "scene/Scene.h"

#include <QColor>

namespace host {

namespace {

constexpr int kOpaque = 255;
constexpr int kHighDensityScale = 2;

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
    return {qRound(logicalSize.width() * devicePixelRatio), qRound(logicalSize.height() * devicePixelRatio)};
}

QImage PictureCache::scaleKeyed(const QImage& source, QSize size)
{
    // Scaling premultiplied colour keeps the transparent pixels' colour out of the edges.
    QImage scaled = source.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (source.format() == QImage::Format_RGB32) {
        return scaled.convertToFormat(QImage::Format_RGB32);
    }
    scaled = scaled.convertToFormat(QImage::Format_ARGB32);
    const int threshold = art::Catalogue::keyThreshold();
    for (int y = 0; y < scaled.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(scaled.scanLine(y)); // NOLINT(*-reinterpret-cast): ARGB32 rows
        for (int x = 0; x < scaled.width(); ++x) {
            const QRgb pixel = line[x];
            line[x] = qAlpha(pixel) >= threshold ? qRgba(qRed(pixel), qGreen(pixel), qBlue(pixel), kOpaque) : 0U;
        }
    }
    return scaled.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage PictureCache::makeReady(std::string_view name, QSize logicalSize, qreal devicePixelRatio)
{
    const QSize device = deviceSize(logicalSize, devicePixelRatio);
    for (const int scale : {1, kHighDensityScale}) {
        if (qFuzzyCompare(devicePixelRatio, static_cast<qreal>(scale))) {
            const QImage copy = m_source.copy(name, logicalSize, scale);
            return usable(copy, device) ? copy : QImage();
        }
    }
    // Any other ratio: from the copy for this size that has at least as many pixels, or the largest there is.
    const int scale = devicePixelRatio < 1.0 ? 1 : kHighDensityScale;
    const QImage copy = m_source.copy(name, logicalSize, scale);
    if (!usable(copy, deviceSize(logicalSize, scale)) || device.isEmpty()) {
        return {};
    }
    ++m_scaledCount;
    return scaleKeyed(copy, device);
}

const QImage& PictureCache::picture(std::string_view name, QSize logicalSize, qreal devicePixelRatio)
{
    const Key key{std::string(name), logicalSize.width(), logicalSize.height(), devicePixelRatio};
    if (const auto found = m_ready.find(key); found != m_ready.end()) {
        return found->second;
    }
    QImage ready = makeReady(name, logicalSize, devicePixelRatio);
    if (ready.isNull()) {
        const QString failed = QString::fromUtf8(name);
        if (!m_failures.contains(failed)) {
            m_failures.append(failed);
        }
    }
    return m_ready.emplace(key, std::move(ready)).first->second;
}

bool PictureCache::prepare(const scene::Scene& scene, qreal devicePixelRatio)
{
    const std::string_view background = scene.form().picture;
    static_cast<void>(picture(background, art::Catalogue::size(background), devicePixelRatio));
    for (int place = 0; place < scene.size(); ++place) {
        const scene::ElementDesign& design = scene.design(scene::ElementId{place});
        if (!design.picture.empty()) {
            static_cast<void>(picture(design.picture, pixelRect(design.rect).size(), devicePixelRatio));
        }
    }
    return m_failures.isEmpty();
}

} // namespace host

#include "host/PictureCache.h"

#include "art/Catalogue.h"

#include <QColor>

namespace host {

namespace {

constexpr int kOpaque = 255;
constexpr int kAlphaKey = 128; // at or above: opaque; below: transparent
constexpr qreal kUnitRatio = 1.0;

} // namespace

int PictureCache::artworkScale(qreal devicePixelRatio)
{
    return devicePixelRatio > kUnitRatio ? 2 : 1;
}

QSize PictureCache::deviceSize(QSize logicalSize, qreal devicePixelRatio)
{
    return {qRound(logicalSize.width() * devicePixelRatio), qRound(logicalSize.height() * devicePixelRatio)};
}

QImage PictureCache::scaleKeyed(const QImage& source, QSize size)
{
    // Scaling premultiplied colour keeps the transparent pixels' colour out of the edges.
    const QImage premultiplied = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage scaled = premultiplied.size() == size
                        ? premultiplied
                        : premultiplied.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!scaled.hasAlphaChannel()) {
        return scaled;
    }
    scaled = scaled.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < scaled.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(scaled.scanLine(y)); // NOLINT(*-reinterpret-cast): ARGB32 rows
        for (int x = 0; x < scaled.width(); ++x) {
            const QRgb pixel = line[x];
            line[x] = qAlpha(pixel) >= kAlphaKey ? qRgba(qRed(pixel), qGreen(pixel), qBlue(pixel), kOpaque) : 0U;
        }
    }
    return scaled.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

const QPixmap& PictureCache::picture(std::string_view name, QSize logicalSize, qreal devicePixelRatio)
{
    const Key key{std::string(name), logicalSize.width(), logicalSize.height(), devicePixelRatio};
    if (const auto found = m_prepared.find(key); found != m_prepared.end()) {
        return found->second;
    }
    const QImage source = art::Catalogue::picture(name, artworkScale(devicePixelRatio));
    QPixmap prepared;
    if (!source.isNull() && !logicalSize.isEmpty()) {
        prepared = QPixmap::fromImage(scaleKeyed(source, deviceSize(logicalSize, devicePixelRatio)));
        prepared.setDevicePixelRatio(devicePixelRatio);
    }
    return m_prepared.emplace(key, std::move(prepared)).first->second;
}

} // namespace host

#include "art/KeyedScaling.h"

#include <QColor>

namespace art {

namespace {

constexpr QRgb kOpaqueAlpha = 0xff000000U;

} // namespace

QImage scaleKeyed(const QImage& source, QSize size, int threshold)
{
    // Scaling premultiplied colour keeps the transparent pixels' colour out of the edges.
    QImage scaled = source.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (int y = 0; y < scaled.height(); ++y) {
        // NOLINTNEXTLINE(*-reinterpret-cast): rows of premultiplied ARGB32 pixels
        auto* line = reinterpret_cast<QRgb*>(scaled.scanLine(y));
        for (int x = 0; x < scaled.width(); ++x) {
            const QRgb pixel = line[x];
            // Opaque at full colour (premultiplied by 1 is itself), or nothing.
            line[x] = qAlpha(pixel) >= threshold ? qUnpremultiply(pixel) | kOpaqueAlpha : 0U;
        }
    }
    return scaled;
}

} // namespace art

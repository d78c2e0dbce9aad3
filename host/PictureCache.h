#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>

#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace host {

// The game's pictures made ready for drawing: each scaled once per element size and device pixel ratio, and kept.
class PictureCache {
public:
    // The picture to fill a rectangle of the logical size at the ratio: from the 1x artwork at ratio 1 and from
    // the 2x artwork above, scaled to whole device pixels, every pixel fully opaque or fully transparent.
    [[nodiscard]] const QPixmap& picture(std::string_view name, QSize logicalSize, qreal devicePixelRatio);

    // How many scaled copies were made so far.
    [[nodiscard]] int preparedCount() const { return static_cast<int>(m_prepared.size()); }

    // The artwork scale drawn from at a device pixel ratio: 1 or 2.
    [[nodiscard]] static int artworkScale(qreal devicePixelRatio);
    // The device pixels that cover a logical size at a ratio.
    [[nodiscard]] static QSize deviceSize(QSize logicalSize, qreal devicePixelRatio);
    // Scales a keyed picture smoothly and keys its alpha again at one half, so no pixel is partly transparent.
    [[nodiscard]] static QImage scaleKeyed(const QImage& source, QSize size);

private:
    using Key = std::tuple<std::string, int, int, qreal>;

    std::map<Key, QPixmap> m_prepared;
};

} // namespace host

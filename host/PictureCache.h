#pragma once

#include <QImage>
#include <QSize>
#include <QStringList>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace scene {
class Scene;
}

namespace host {

class PictureSource;

// The game's pictures made ready for drawing at a device pixel ratio, from the copy the game's drawing names. Where
// the copy has the device pixels the ratio needs (at ratios 1 and 2) it is taken as it is; at any other ratio a
// keyed picture is taken as the build scaled it where the source holds it so (at the manifest's common ratios), or
// else its copy is scaled smoothly once, keyed again and kept; the opaque background keeps its copy, to be scaled
// smoothly as it is drawn.
class PictureCache {
public:
    explicit PictureCache(const PictureSource& source);

    // The picture that fills a rectangle of the logical size at the ratio, from its copy at the copy scale: in its
    // device pixels, but for the opaque background at other ratios than the copy's; a null image when it cannot be
    // made ready (the picture's name is then in failures()).
    [[nodiscard]] const QImage& picture(std::string_view name, QSize logicalSize, int copyScale,
                                        qreal devicePixelRatio);

    // Whether every picture the scene draws, the background included, can be made ready at the ratio; those that
    // cannot are named in failures().
    bool prepare(const scene::Scene& scene, qreal devicePixelRatio);

    // The pictures that could not be made ready so far, each named once.
    [[nodiscard]] const QStringList& failures() const { return m_failures; }
    // How many copies had to be scaled here so far.
    [[nodiscard]] int scaledCount() const { return m_scaledCount; }

    // The device pixels that cover a logical size at a ratio.
    [[nodiscard]] static QSize deviceSize(QSize logicalSize, qreal devicePixelRatio);
    // Scales a keyed picture smoothly and keys its alpha again, so no pixel is partly transparent.
    [[nodiscard]] static QImage scaleKeyed(const QImage& source, QSize size);

private:
    using Size = std::tuple<int, int, int, qreal>; // logical width and height, copy scale, ratio

    [[nodiscard]] QImage sourceCopy(std::string_view name, QSize logicalSize, int copyScale) const;
    [[nodiscard]] QImage makeReady(std::string_view name, QSize logicalSize, int copyScale, qreal devicePixelRatio);
    void noteFailure(std::string_view name);

    const PictureSource& m_source;
    // By name, found from a view of it so that drawing allocates nothing; then by size and ratio.
    std::map<std::string, std::map<Size, QImage>, std::less<>> m_ready;
    QStringList m_failures;
    int m_scaledCount = 0;
};

} // namespace host

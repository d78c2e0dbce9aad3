#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>

#include <span>
#include <string_view>

namespace art {

// The twelve pictures of the game, built into the program, each at its own size and at twice that size.
class Catalogue {
public:
    // The picture names, the background first and the cursor last.
    [[nodiscard]] static std::span<const std::string_view> names();

    // The picture drawn at 1x or 2x its own size; a null image for an unknown name or scale.
    [[nodiscard]] static QImage picture(std::string_view name, int scale);

    // The picture's own size in pixels (at 1x); an empty size for an unknown name.
    [[nodiscard]] static QSize size(std::string_view name);

    // The hotspot of the hand cursor at 1x: the fingertip.
    [[nodiscard]] static QPoint cursorHotspot();

    // The hotspot of the hand cursor drawn at 1x or 2x; the 1x hotspot for an unknown scale.
    [[nodiscard]] static QPoint cursorHotspot(int scale);
};

} // namespace art

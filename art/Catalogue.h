#pragma once

#include <QIcon>
#include <QImage>
#include <QPoint>
#include <QSize>

#include <string_view>
#include <vector>

namespace art {

// The game's pictures as the program holds them: copies decoded at build time, each drawn for the size at which
// the scene shows it, at 1x and 2x, found by name, size and scale.
class Catalogue {
public:
    // The pictures in the manifest's order: the background first, then the element pictures, the cursor, the icon.
    [[nodiscard]] static std::vector<std::string_view> names();

    // The picture's stored size at 1x; an empty size for an unknown name.
    [[nodiscard]] static QSize size(std::string_view name);
    // Whether every pixel of the picture is either fully opaque or fully transparent.
    [[nodiscard]] static bool keyed(std::string_view name);

    // The built-in copy drawn for a logical size at scale 1 or 2: the program's own read-only pixels wrapped, not
    // copied (RGB32 for the opaque background, premultiplied ARGB32 otherwise). A null image when there is none.
    [[nodiscard]] static QImage builtIn(std::string_view name, QSize logicalSize, int scale);

    // A keyed copy built in already scaled from the copy at the scale to the given pixels, as the program would
    // scale it for a screen ratio no copy was drawn for: at the manifest's ready ratios. A null image when there is
    // none.
    [[nodiscard]] static QImage readyScaled(std::string_view name, QSize logicalSize, int scale, QSize pixels);
    // The screen ratios for which the keyed copies are built in ready scaled.
    [[nodiscard]] static std::vector<double> readyRatios();

    // The hotspot of the hand cursor at 1x: the fingertip; and drawn at 1x or 2x.
    [[nodiscard]] static QPoint cursorHotspot();
    [[nodiscard]] static QPoint cursorHotspot(int scale);

    // A keyed picture scaled smoothly is opaque where its alpha reaches this, transparent elsewhere.
    [[nodiscard]] static int keyThreshold();

    // The program's icon at every size built in for a title bar.
    [[nodiscard]] static QIcon icon();
};

} // namespace art

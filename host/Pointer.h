#pragma once

#include <QCursor>

#include <optional>
#include <string>
#include <string_view>

namespace host {

// How a platform reads the hotspot of a cursor made from a high-density picture.
enum class HotspotUnits {
    Logical,     // in the picture's logical pixels, as QCursor documents it
    ImagePixels, // in the picture's own pixels: the X11 plugin hands the hotspot over unconverted
};

// The cursors the game shows, made into Qt's cursors.
class Pointer {
public:
    // A cursor made from a copy of a cursor picture, with the hotspot where the picture's catalogue puts it.
    [[nodiscard]] static QCursor cursorFrom(std::string_view picture, int copyScale, HotspotUnits units);
    // The units the running platform expects.
    [[nodiscard]] static HotspotUnits platformHotspotUnits();

    // The cursor made from a copy of a cursor picture, or the crosshair where the name is empty; a picture's cursor
    // is made once for its copy.
    [[nodiscard]] QCursor cursor(std::string_view picture, int copyScale);

private:
    std::optional<QCursor> m_cursor;
    std::string m_cursorPicture;
    int m_copyScale = 0;
};

} // namespace host

#pragma once

#include "scene/ElementId.h"

#include <QCursor>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace scene {
class Scene;
}

namespace host {

// How a platform reads the hotspot of a cursor made from a high-density picture.
enum class HotspotUnits {
    Logical,     // in the picture's logical pixels, as QCursor documents it
    ImagePixels, // in the picture's own pixels: the X11 plugin hands the hotspot over unconverted
};

// The pointer shape and the tooltip over the element hit, as the game's pointer rules decide them, made into the
// toolkit's cursors and texts.
class Pointer {
public:
    // A cursor made from a cursor picture for a device pixel ratio: the copy the rules choose for the ratio, with the
    // hotspot where the picture's catalogue puts it.
    [[nodiscard]] static QCursor cursorFrom(std::string_view picture, qreal devicePixelRatio, HotspotUnits units);
    // The units the running platform expects.
    [[nodiscard]] static HotspotUnits platformHotspotUnits();

    // The tooltip over the element hit; empty where none shows.
    [[nodiscard]] static QString toolTip(const scene::Scene& scene, std::optional<scene::ElementId> hit);

    // The cursor over the element hit at a device pixel ratio; a picture's cursor is made once per ratio.
    [[nodiscard]] QCursor cursorFor(const scene::Scene& scene, std::optional<scene::ElementId> hit,
                                    qreal devicePixelRatio);

private:
    std::optional<QCursor> m_cursor;
    std::string m_cursorPicture;
    qreal m_cursorRatio = 0.0;
};

} // namespace host

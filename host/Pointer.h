#pragma once

#include "scene/ElementId.h"

#include <QCursor>
#include <QString>

#include <optional>

namespace scene {
class Scene;
}

namespace host {

// How a platform reads the hotspot of a cursor made from a high-density picture.
enum class HotspotUnits {
    Logical,     // in the picture's logical pixels, as QCursor documents it
    ImagePixels, // in the picture's own pixels: the X11 plugin hands the hotspot over unconverted
};

// The pointer shape and the tooltip over an element: the hand over enabled elements with the custom pointer,
// the crosshair everywhere else.
class Pointer {
public:
    // The hand cursor `manina` for a device pixel ratio: from the 2x picture at 1.5 and above, hotspot on the
    // fingertip.
    [[nodiscard]] static QCursor handCursor(qreal devicePixelRatio, HotspotUnits units);
    // The units the running platform expects.
    [[nodiscard]] static HotspotUnits platformHotspotUnits();

    // Whether the hand shows over the element hit (nothing hit: the bare background).
    [[nodiscard]] static bool showsHand(const scene::Scene& scene, std::optional<scene::ElementId> hit);
    // The tooltip over the element hit; empty where none shows.
    [[nodiscard]] static QString toolTip(const scene::Scene& scene, std::optional<scene::ElementId> hit);

    // The cursor for the element hit at a device pixel ratio; the hand is built once per ratio.
    [[nodiscard]] QCursor cursorFor(const scene::Scene& scene, std::optional<scene::ElementId> hit,
                                    qreal devicePixelRatio);

private:
    std::optional<QCursor> m_hand;
    qreal m_handRatio = 0.0;
};

} // namespace host

#pragma once

#include "logic/GameEnd.h"
#include "scene/ElementId.h"
#include "scene/PixelRegion.h"
#include "scene/Units.h"

#include <optional>
#include <string_view>

namespace logic {

// What a play session asks of the host that shows it: each call is the session's decision, carried out by the host
// on its own platform. Places are in the scene's logical pixels. The end of the game comes through GameEnd.
class PlayOutput : public GameEnd {
public:
    // Shows the window's (or the page's) title.
    virtual void showTitle(std::string_view title) = 0;
    // This area looks different now: paint it again, from the session's drawing steps, before the next input.
    virtual void damage(const scene::PixelRegion& area) = 0;
    // The cursor over the scene: the copy of a cursor picture at a scale, or the crosshair where the name is empty.
    virtual void showCursor(std::string_view picture, int copyScale) = 0;
    // The pointer came to rest over another element, or a button was pressed: any tooltip shown goes. A tip that is
    // not empty shows after the platform's usual delay, and goes when the pointer leaves the rectangle it belongs to.
    virtual void pointToolTip(std::string_view tip, const scene::PixelRect& over) = 0;
    // The keyboard focus is now on this element (none: on no element); the platform's assistive technology follows.
    virtual void moveFocus(std::optional<scene::ElementId> element) = 0;
    // Some buttons became enabled or disabled: the platform's assistive technology reads their states again.
    virtual void updateButtons() = 0;
    // A short text for assistive technology to speak politely: what a click changed on screen.
    virtual void announce(std::string_view text) = 0;
};

} // namespace logic

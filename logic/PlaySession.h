#pragma once

#include "logic/Clock.h"
#include "logic/Game.h"
#include "logic/Key.h"
#include "logic/RandomSource.h"
#include "scene/Accessibility.h"
#include "scene/Announcer.h"
#include "scene/ClickGesture.h"
#include "scene/DrawStep.h"
#include "scene/ElementId.h"
#include "scene/KeyboardFocus.h"
#include "scene/PictureSizes.h"
#include "scene/PixelRegion.h"
#include "scene/Scene.h"
#include "scene/SceneDrawing.h"
#include "scene/Units.h"

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace logic {

class PlayOutput;

// One game as the player plays it, on any host: the host hands over the pointer, the keys and the requests to paint,
// in the scene's logical pixels; the session decides what they do (which element is hit, which click reaches the
// game, what is repainted, the cursor, the tooltip, the keyboard focus and its ring, what assistive technology is
// told, the end) and answers through the output. The host only carries that out on its platform.
class PlaySession {
public:
    PlaySession(scene::Scene scene, std::unique_ptr<RandomSource> random, std::unique_ptr<Clock> clock,
                const scene::PictureSizes& pictures, PlayOutput& output);

    // Shows the title and raises the form's load event once; the design-time state is never painted.
    void start();

    // The screen's ratio of device pixels to logical ones, for the cursor's copy.
    void setScreenRatio(double devicePixelRatio);
    // How much of the client area the host shows (a desktop window may be made smaller or larger than the design
    // size): the player can reach only what is shown. Until set, the design size.
    void setShownSize(scene::PixelSize size);

    // The pointer's primary button pressed or released at a pixel, its press abandoned, the pointer moved to a pixel
    // or gone from the scene. A finger is a pointer that does not hover: its host sends no moves and leaves at once
    // after its release.
    void press(scene::PixelPoint pixel);
    void release(scene::PixelPoint pixel);
    void cancel();
    void move(scene::PixelPoint pixel);
    void leave();
    // A key pressed; returns whether the game gave it a meaning.
    bool key(Key key);
    // The platform's assistive technology put its focus on a button, or acted on one (a click).
    void focusOn(scene::ElementId element);
    void activate(scene::ElementId element);

    // The window closed by the window system's own means, or an error of the host's own: the game ends.
    void close();
    void fail(std::string_view message);

    // The steps that paint an area (rectangles that never overlap) at a screen ratio; none once the game has ended.
    [[nodiscard]] std::vector<scene::DrawStep> paint(std::span<const scene::PixelRect> area,
                                                     double devicePixelRatio) const;
    // The client area at its design size.
    [[nodiscard]] scene::PixelSize clientSize() const { return m_game.scene().clientSize(); }
    // The element under a pixel, as a press there would find it; none outside what is shown.
    [[nodiscard]] std::optional<scene::ElementId> elementAt(scene::PixelPoint pixel) const;

    // The elements that can act on a click, as buttons, in the focus's order.
    [[nodiscard]] std::vector<scene::AccessibleButton> buttons() const;
    [[nodiscard]] std::optional<scene::ElementId> focus() const { return m_focus.current(); }
    // Whether the focus ring is drawn: once a key has been used, until the pointer presses again.
    [[nodiscard]] bool focusRingShown() const { return m_ringShown; }

    [[nodiscard]] const Game& game() const { return m_game; }
    [[nodiscard]] Game& game() { return m_game; }

private:
    void click(scene::ElementId element);
    void point(std::optional<scene::ElementId> hit, bool tipAnew);
    void showCursorOver(std::optional<scene::ElementId> hit);
    void moveFocus(bool moved, std::optional<scene::ElementId> from, scene::PixelRegion& damage);
    void showRing(bool shown);

    PlayOutput& m_output;
    Game m_game;
    scene::SceneDrawing m_drawing;
    scene::ClickGesture m_gesture;
    scene::KeyboardFocus m_focus;
    std::optional<scene::Announcer> m_announcer; // made as the game starts
    scene::PixelSize m_shown;
    double m_screenRatio = 1.0;
    std::optional<scene::ElementId> m_hovered;                // the element under the pointer, for the tooltip
    bool m_pointerOver = false;                               // a pointer rests over the scene
    std::optional<std::pair<std::string_view, int>> m_cursor; // the cursor last shown: picture and copy scale
    bool m_ringShown = false;
};

} // namespace logic

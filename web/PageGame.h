#pragma once

#include "logic/Game.h"
#include "logic/RandomSource.h"
#include "scene/ClickGesture.h"
#include "scene/ElementId.h"
#include "scene/PixelRegion.h"
#include "scene/SceneDrawing.h"
#include "web/PageEnd.h"
#include "web/PagePictures.h"

#include <memory>
#include <optional>

namespace web {

// The game in a web page: builds it and starts it, paints it through the page's canvas, and turns the page's
// pointer into its clicks, cursor and tooltips. Every decision is the game's own; this only carries them out.
class PageGame {
public:
    // The game with the real time of day and the given generator (the game's own, unless a test build says
    // otherwise).
    explicit PageGame(std::unique_ptr<logic::RandomSource> random);

    // The ratios the page now has: of the canvas's device pixels to the scene's pixels, and of the screen's device
    // pixels to the page's own (for the cursor, which the page does not scale).
    void setRatios(double sceneRatio, double screenRatio);
    // Paints the whole scene anew.
    void paintAll() const;

    // The pointer's primary button pressed, released, or its press abandoned (the page lost the pointer), at a pixel
    // of the scene; a pixel outside the scene's client area hits nothing.
    void press(scene::PixelPoint pixel);
    void release(scene::PixelPoint pixel);
    void cancel();
    // The pointer moved to a pixel of the scene, or left the page.
    void hover(scene::PixelPoint pixel);
    void leave();

    [[nodiscard]] const logic::Game& game() const { return m_game; }
    [[nodiscard]] logic::Game& game() { return m_game; }

private:
    [[nodiscard]] std::optional<scene::ElementId> elementAt(scene::PixelPoint pixel) const;
    void paint(const scene::PixelRegion& area) const;
    void point(std::optional<scene::ElementId> hit, bool tipAnew);

    PagePictures m_pictures;
    PageEnd m_end;
    logic::Game m_game;
    scene::SceneDrawing m_drawing;
    scene::ClickGesture m_gesture;
    double m_sceneRatio = 1.0;
    double m_screenRatio = 1.0;
    std::optional<scene::ElementId> m_hovered;
};

} // namespace web

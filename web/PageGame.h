#pragma once

#include "logic/PlayOutput.h"
#include "logic/PlaySession.h"
#include "logic/RandomSource.h"
#include "web/PagePictureSizes.h"

#include <memory>

namespace web {

// The game in a web page: the play session, answering through the page's script. The page hands over its pointer,
// keys and focus; every decision is the session's, and this only passes it on.
class PageGame final : private logic::PlayOutput {
public:
    // The game with the real time of day and the given generator (the game's own, unless a test build says
    // otherwise); it starts at once.
    explicit PageGame(std::unique_ptr<logic::RandomSource> random);

    // The ratios the page now has: of the canvas's device pixels to the scene's pixels, and of the screen's device
    // pixels to the page's own (for the cursor, which the page does not scale).
    void setRatios(double sceneRatio, double screenRatio);
    // Paints the whole scene anew.
    void paintAll() const;
    // Tells the page the buttons as they stand, to put them over the scene.
    void showButtons() const;

    [[nodiscard]] logic::PlaySession& session() { return m_session; }
    [[nodiscard]] const logic::PlaySession& session() const { return m_session; }

private:
    void paint(const scene::PixelRegion& area) const;

    void showTitle(std::string_view title) override;
    void damage(const scene::PixelRegion& area) override;
    void showCursor(std::string_view picture, int copyScale) override;
    void pointToolTip(std::string_view tip, const scene::PixelRect& over) override;
    void moveFocus(std::optional<scene::ElementId> element) override;
    void updateButtons() override;
    void announce(std::string_view text) override;
    void played() override;
    void failed(std::string_view message) override;

    PagePictureSizes m_sizes;
    logic::PlaySession m_session;
    double m_sceneRatio = 1.0;
};

} // namespace web

#include "web/PageGame.h"

#include "logic/SystemClock.h"
#include "scene/HitTest.h"
#include "scene/PointerRules.h"
#include "scene/Scene.h"
#include "web/PageCanvas.h"
#include "web/PageInterface.h"

#include <string_view>
#include <utility>

namespace web {

PageGame::PageGame(std::unique_ptr<logic::RandomSource> random)
    : m_game(scene::Scene::fromLayout(), std::move(random), std::make_unique<logic::SystemClock>(), m_end),
      m_drawing(m_game.scene(), m_pictures)
{
    const std::string_view title = m_game.scene().form().caption;
    page_setTitle(title.data(), static_cast<int>(title.size()));
    m_game.start();
}

void PageGame::setRatios(double sceneRatio, double screenRatio)
{
    m_sceneRatio = sceneRatio;
    m_screenRatio = screenRatio;
}

void PageGame::paintAll() const
{
    const scene::PixelSize client = m_game.scene().clientSize();
    paint(scene::PixelRegion({0, 0, client.width, client.height}));
}

void PageGame::paint(const scene::PixelRegion& area) const
{
    if (m_game.ended()) {
        return;
    }
    for (const scene::DrawStep& step : m_drawing.steps(area.rects(), m_sceneRatio)) {
        PageCanvas::execute(step);
    }
}

std::optional<scene::ElementId> PageGame::elementAt(scene::PixelPoint pixel) const
{
    // What lies beyond the client area is out of the player's sight and reach.
    const scene::PixelSize client = m_game.scene().clientSize();
    if (!scene::PixelRect{0, 0, client.width, client.height}.contains(pixel)) {
        return std::nullopt;
    }
    return scene::hitTest(m_game.scene(), pixel);
}

void PageGame::press(scene::PixelPoint pixel)
{
    page_pointerMoved("", 0); // a press sends any tooltip away
    if (m_game.ended()) {
        return;
    }
    m_gesture.press(elementAt(pixel));
}

void PageGame::release(scene::PixelPoint pixel)
{
    if (m_game.ended()) {
        return;
    }
    const std::optional<scene::ElementId> hit = elementAt(pixel);
    const std::optional<scene::ElementId> clicked = m_gesture.release(hit);
    if (!clicked.has_value()) {
        return;
    }
    m_game.click(*clicked);
    if (m_game.ended()) {
        return;
    }
    paint(m_drawing.damage(m_game.takeChanged()));
    point(hit, true);
}

void PageGame::cancel()
{
    m_gesture.cancel();
}

void PageGame::hover(scene::PixelPoint pixel)
{
    if (!m_game.ended()) {
        const std::optional<scene::ElementId> hit = elementAt(pixel);
        point(hit, hit != m_hovered);
    }
}

void PageGame::leave()
{
    m_hovered.reset();
    page_pointerMoved("", 0);
}

void PageGame::point(std::optional<scene::ElementId> hit, bool tipAnew)
{
    m_hovered = hit;
    const std::string_view cursor = scene::PointerRules::cursorPicture(m_game.scene(), hit);
    page_setCursor(cursor.data(), static_cast<int>(cursor.size()), scene::PointerRules::cursorScale(m_screenRatio));
    if (tipAnew) {
        const std::string_view tip = scene::PointerRules::toolTip(m_game.scene(), hit);
        page_pointerMoved(tip.data(), static_cast<int>(tip.size()));
    }
}

} // namespace web

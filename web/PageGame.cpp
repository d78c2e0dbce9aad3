/*
 * Connects the play session's output to the page's script: each output call becomes one page_
 * call, and every paint turns the session's drawing steps for a region into a single drawOnPage
 * hand-over. The constructor builds the session with the page's picture sizes and this object as
 * its output, names the scene to the page, then starts the session. Damage is painted at once, at
 * the scene ratio last given to setRatios.
 */
#include "web/PageGame.h"

#include "logic/SystemClock.h"
#include "scene/Accessibility.h"
#include "scene/Scene.h"
#include "web/PageCanvas.h"
#include "web/PageCodes.h"
#include "web/PageInterface.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace web {

namespace {

int length(std::string_view text)
{
    return static_cast<int>(text.size());
}

} // namespace

// m_sizes is declared before m_session, so it is built before the session takes a reference to it;
// reordering those members would hand the session an unbuilt object.
PageGame::PageGame(std::unique_ptr<logic::RandomSource> random)
    : m_session(scene::Scene::fromLayout(), std::move(random), std::make_unique<logic::SystemClock>(), m_sizes, *this)
{
    page_nameScene(scene::kSceneName.data(), length(scene::kSceneName));
    m_session.start();
}

void PageGame::setRatios(double sceneRatio, double screenRatio)
{
    // Kept for every later paint, including the ones damage() triggers; only the screen ratio goes
    // to the session, which uses it for the cursor.
    m_sceneRatio = sceneRatio;
    m_session.setScreenRatio(screenRatio);
}

void PageGame::paintAll() const
{
    const scene::PixelSize client = m_session.clientSize();
    // One rectangle from the origin covering the whole client area.
    paint(scene::PixelRegion({0, 0, client.width, client.height}));
}

void PageGame::paint(const scene::PixelRegion& area) const
{
    drawOnPage(m_session.paint(area.rects(), m_sceneRatio));
}

void PageGame::showButtons() const
{
    constexpr auto kFields = static_cast<std::size_t>(ButtonField::Count);
    const std::vector<scene::AccessibleButton> buttons = m_session.buttons();
    // One flat array, kFields (8) words per button: with 3 buttons it holds 24 words, and button i
    // starts at word i*8.
    std::vector<std::int32_t> records(buttons.size() * kFields);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const scene::AccessibleButton& button = buttons[i];
        const auto field = [&](ButtonField which) -> std::int32_t& {
            // at() checks the index, so a field outside the array throws instead of writing past
            // it.
            return records.at(i * kFields + static_cast<std::size_t>(which));
        };
        field(ButtonField::Place) = button.element.place;
        field(ButtonField::Enabled) = button.enabled ? 1 : 0;
        field(ButtonField::Left) = button.rect.left;
        field(ButtonField::Top) = button.rect.top;
        field(ButtonField::Width) = button.rect.width;
        field(ButtonField::Height) = button.rect.height;
        // NOLINTNEXTLINE(*-reinterpret-cast): the page reads the name's bytes where they lie
        field(ButtonField::Name) = static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(button.name.data()));
        field(ButtonField::NameLength) = length(button.name);
    }
    // The count and record width let the script walk the records one after another.
    page_setButtons(records.data(), static_cast<int>(buttons.size()), static_cast<int>(kFields));
}

void PageGame::showTitle(std::string_view title)
{
    page_setTitle(title.data(), length(title));
}

void PageGame::damage(const scene::PixelRegion& area)
{
    paint(area);
}

void PageGame::showCursor(std::string_view picture, int copyScale)
{
    page_setCursor(picture.data(), length(picture), copyScale);
}

// Only the tip's text reaches the page; an empty tip tells it that no tooltip shows.
void PageGame::pointToolTip(std::string_view tip, const scene::PixelRect& /*over*/)
{
    page_pointerMoved(tip.data(), length(tip));
}

void PageGame::moveFocus(std::optional<scene::ElementId> element)
{
    // -1 tells the page that no button has the focus.
    page_moveFocus(element.has_value() ? element->place : -1);
}

void PageGame::updateButtons()
{
    // The whole button list is sent again, not just what changed.
    showButtons();
}

void PageGame::announce(std::string_view text)
{
    page_announce(text.data(), length(text));
}

void PageGame::played()
{
    page_gameEnded();
}

void PageGame::failed(std::string_view message)
{
    page_gameFailed(message.data(), length(message));
}

} // namespace web

/*
 * Owns one run of the game and gates every path into the handlers. start builds the Handlers over
 * the shared scene and round state and runs the load event inside guarded. click forwards only
 * while the game runs and only for enabled elements. close, endProgram and fail all lead to a
 * single report to GameEnd. Game passes itself as the ProgramControl, so the exit handler ends the
 * game through endProgram.
 */
#include "logic/Game.h"

#include "logic/GameEnd.h"

#include <utility>

namespace logic {

Game::Game(scene::Scene scene, std::unique_ptr<RandomSource> random, std::unique_ptr<Clock> clock, GameEnd& end)
    : m_scene(std::move(scene)),
      m_random(std::move(random)),
      m_clock(std::move(clock)),
      m_end(end)
{
}

void Game::start()
{
    // start runs at most once; a call after the game ended, or a second call, does nothing.
    if (m_ended || m_handlers.has_value()) {
        return;
    }
    guarded([this] {
        // If building Handlers throws, the optional stays empty and guarded ends the game.
        m_handlers.emplace(m_state, m_scene, *m_random, *m_clock, static_cast<ProgramControl&>(*this));
        m_handlers->formLoad();
    });
    // What the load event changed is the first picture, not a change to show.
    static_cast<void>(m_scene.takeChanged());
}

Handled Game::click(scene::ElementId element)
{
    if (m_ended || !m_handlers.has_value() || !m_scene.enabled(element)) {
        return Handled::Nothing;
    }
    Handled handled = Handled::Nothing;
    guarded([this, element, &handled] { handled = m_handlers->click(element); });
    return handled;
}

std::vector<scene::ElementId> Game::clickable() const
{
    return m_handlers.has_value() ? m_handlers->clickable() : std::vector<scene::ElementId>();
}

std::span<const scene::ElementId> Game::numbers() const
{
    return m_handlers.has_value() ? m_handlers->numbers() : std::span<const scene::ElementId>();
}

void Game::close()
{
    endProgram();
}

void Game::endProgram()
{
    // The first of played or failed wins; later calls are ignored, so GameEnd hears only once.
    if (!m_ended) {
        m_ended = true;
        m_end.played();
    }
}

void Game::fail(std::string_view message)
{
    if (!m_ended) {
        m_ended = true;
        m_end.failed(message);
    }
}

} // namespace logic

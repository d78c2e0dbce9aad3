#include "logic/Game.h"

#include "logic/GameEnd.h"

#include <exception>
#include <utility>

namespace logic {

Game::Game(scene::Scene scene, std::unique_ptr<RandomSource> random, std::unique_ptr<Clock> clock, GameEnd& end)
    : m_scene(std::move(scene)),
      m_random(std::move(random)),
      m_clock(std::move(clock)),
      m_end(end)
{
    guarded([this] { m_handlers.emplace(m_state, m_scene, *m_random, *m_clock, static_cast<ProgramControl&>(*this)); });
}

void Game::start()
{
    if (m_handlers.has_value()) {
        guarded([this] { m_handlers->formLoad(); });
    }
    // What the load event changed is the first picture, not a change to show.
    static_cast<void>(m_scene.takeChanged());
}

void Game::click(scene::ElementId element)
{
    if (m_ended || !m_scene.enabled(element)) {
        return;
    }
    guarded([this, element] { static_cast<void>(m_handlers->click(element)); });
}

void Game::close()
{
    endProgram();
}

void Game::endProgram()
{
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

template <typename Step> void Game::guarded(Step step)
{
    // The handlers trap nothing: whatever escapes one ends the game.
    try {
        step();
    } catch (const std::exception& error) { // a scene::RuntimeError, or anything else that escaped
        fail(error.what());
    }
}

} // namespace logic

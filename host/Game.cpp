#include "host/Game.h"

#include "logic/SeededRandom.h"
#include "logic/SystemClock.h"
#include "scene/RuntimeError.h"

#include <QString>

#include <exception>

namespace host {

Game::Game(std::unique_ptr<logic::RandomSource> random, std::unique_ptr<logic::Clock> clock, FailureReport& report)
    : m_scene(scene::Scene::fromLayout()),
      m_random(std::move(random)),
      m_clock(std::move(clock)),
      m_lifetime(report),
      m_handlers(m_state, m_scene, *m_random, *m_clock, m_lifetime)
{
}

std::unique_ptr<Game> Game::withSystemSources(FailureReport& report)
{
    return std::make_unique<Game>(std::make_unique<logic::SeededRandom>(), std::make_unique<logic::SystemClock>(),
                                  report);
}

void Game::start()
{
    guarded([this] { m_handlers.formLoad(); });
    // What the load event changed is the first picture, not a change to show.
    static_cast<void>(m_scene.takeChanged());
}

void Game::click(scene::ElementId element)
{
    if (ended() || !m_scene.enabled(element)) {
        return;
    }
    guarded([this, element] { static_cast<void>(m_handlers.click(element)); });
}

template <typename Step> void Game::guarded(Step step)
{
    // The handlers trap nothing: whatever escapes one ends the program.
    try {
        step();
    } catch (const std::exception& error) { // a scene::RuntimeError, or anything else that escaped
        m_lifetime.fail(QString::fromUtf8(error.what()));
    }
}

} // namespace host

/*
 * Builds one game run around a Lifetime made from the failure report. The lifetime member comes
 * before m_game, so it exists when the game receives it. The shorter constructor delegates with
 * the scene from the layout table.
 */
#include "host/Game.h"

#include "logic/SeededRandom.h"
#include "logic/SystemClock.h"

#include <utility>

namespace host {

Game::Game(std::unique_ptr<logic::RandomSource> random, std::unique_ptr<logic::Clock> clock, FailureReport& report)
    : Game(scene::Scene::fromLayout(), std::move(random), std::move(clock), report)
{
}

Game::Game(scene::Scene scene, std::unique_ptr<logic::RandomSource> random, std::unique_ptr<logic::Clock> clock,
           FailureReport& report)
    : m_lifetime(report),
      m_game(std::move(scene), std::move(random), std::move(clock), m_lifetime)
{
}

std::unique_ptr<Game> Game::withSystemSources(FailureReport& report)
{
    return std::make_unique<Game>(std::make_unique<logic::SeededRandom>(), std::make_unique<logic::SystemClock>(),
                                  report);
}

} // namespace host

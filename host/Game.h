#pragma once

#include "host/Lifetime.h"
#include "logic/Clock.h"
#include "logic/Handlers.h"
#include "logic/RandomSource.h"
#include "logic/RoundState.h"
#include "scene/ElementId.h"
#include "scene/Scene.h"

#include <memory>
#include <vector>

namespace host {

class FailureReport;

// One run of the game: the scene, the round state, the handlers and the sources they draw on.
class Game {
public:
    Game(std::unique_ptr<logic::RandomSource> random, std::unique_ptr<logic::Clock> clock, FailureReport& report);

    // The real time of day and the game's own generator.
    [[nodiscard]] static std::unique_ptr<Game> withSystemSources(FailureReport& report);

    // Raises the form's load event once; the design-time state is left behind unseen.
    void start();

    // A click on the element the pointer pressed and released over. The one place that decides whether it is
    // delivered: while the program runs, to an enabled element, which then runs its click handler if it has one.
    void click(scene::ElementId element);

    [[nodiscard]] const scene::Scene& scene() const { return m_scene; }
    [[nodiscard]] scene::Scene& scene() { return m_scene; }
    [[nodiscard]] Lifetime& lifetime() { return m_lifetime; }
    [[nodiscard]] bool ended() const { return m_lifetime.ended(); }

    // The elements whose look changed since the last call.
    [[nodiscard]] std::vector<scene::ElementId> takeChanged() { return m_scene.takeChanged(); }

private:
    template <typename Step> void guarded(Step step);

    scene::Scene m_scene;
    logic::RoundState m_state;
    std::unique_ptr<logic::RandomSource> m_random;
    std::unique_ptr<logic::Clock> m_clock;
    Lifetime m_lifetime;
    logic::Handlers m_handlers;
};

} // namespace host

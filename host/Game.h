#pragma once

#include "host/Lifetime.h"
#include "logic/Clock.h"
#include "logic/Game.h"
#include "logic/RandomSource.h"
#include "logic/RoundState.h"
#include "scene/ElementId.h"
#include "scene/Scene.h"

#include <QString>

#include <memory>
#include <vector>

namespace host {

class FailureReport;

// One run of the game on the desktop: the game itself, and the end of the program it leads to.
class Game {
public:
    // An error finding the elements the game works on ends it at once: runGame() then shows nothing.
    Game(std::unique_ptr<logic::RandomSource> random, std::unique_ptr<logic::Clock> clock, FailureReport& report);
    // A game on a scene of the caller's making, such as one built from a changed layout table.
    Game(scene::Scene scene, std::unique_ptr<logic::RandomSource> random, std::unique_ptr<logic::Clock> clock,
         FailureReport& report);

    // The real time of day and the game's own generator.
    [[nodiscard]] static std::unique_ptr<Game> withSystemSources(FailureReport& report);

    // Raises the form's load event once; the design-time state is left behind unseen.
    void start() { m_game.start(); }
    // A click on the element the pointer pressed and released over; the game decides whether it is delivered.
    void click(scene::ElementId element) { m_game.click(element); }
    // The window closed by the window system: the game ends with status 0.
    void close() { m_game.close(); }
    // An error of the host's own (a picture that cannot be made ready) ends the game as a handler's does.
    void fail(const QString& message) { m_game.fail(message.toStdString()); }

    [[nodiscard]] const scene::Scene& scene() const { return m_game.scene(); }
    [[nodiscard]] scene::Scene& scene() { return m_game.scene(); }
    [[nodiscard]] const logic::RoundState& state() const { return m_game.state(); }
    [[nodiscard]] logic::RoundState& state() { return m_game.state(); }
    [[nodiscard]] const Lifetime& lifetime() const { return m_lifetime; }
    [[nodiscard]] bool ended() const { return m_game.ended(); }

    // The elements whose look changed since the last call.
    [[nodiscard]] std::vector<scene::ElementId> takeChanged() { return m_game.takeChanged(); }

private:
    Lifetime m_lifetime;
    logic::Game m_game;
};

} // namespace host

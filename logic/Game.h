#pragma once

#include "logic/Clock.h"
#include "logic/Handlers.h"
#include "logic/ProgramControl.h"
#include "logic/RandomSource.h"
#include "logic/RoundState.h"
#include "scene/ElementId.h"
#include "scene/Scene.h"

#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace logic {

class GameEnd;

// One run of the game: the scene, the round state, the handlers and the sources they draw on. The one place that
// decides whether a click reaches a handler, and that ends the game when an error escapes one.
class Game final : private ProgramControl {
public:
    Game(scene::Scene scene, std::unique_ptr<RandomSource> random, std::unique_ptr<Clock> clock, GameEnd& end);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    Game(Game&&) = delete;
    Game& operator=(Game&&) = delete;
    ~Game() override = default;

    // Finds the elements the handlers work on, then raises the form's load event once; the design-time state is
    // left behind unseen. An error in either ends the game before it is shown.
    void start();

    // A click on the element the player pressed and released over: while the game runs, an enabled element runs its
    // click handler, if it has one. Returns which handler ran.
    Handled click(scene::ElementId element);

    // The window closed by the window system's own means: the game ends at once.
    void close();
    // An error outside the handlers (the host's own) ends the game as an escaping one does.
    void fail(std::string_view message);

    // Runs a step of the game's own on behalf of the player; whatever escapes it ends the game, as from a handler.
    // Returns whether the step ran to its end.
    template <typename Step> bool guarded(Step step);

    [[nodiscard]] bool ended() const { return m_ended; }
    [[nodiscard]] const scene::Scene& scene() const { return m_scene; }
    [[nodiscard]] scene::Scene& scene() { return m_scene; }
    [[nodiscard]] const RoundState& state() const { return m_state; }
    [[nodiscard]] RoundState& state() { return m_state; }

    // The elements with a click handler, in the scene order, and the numbers 0 to 20; none before the start.
    [[nodiscard]] std::vector<scene::ElementId> clickable() const;
    [[nodiscard]] std::span<const scene::ElementId> numbers() const;

    // The elements whose look changed since the last call.
    [[nodiscard]] std::vector<scene::ElementId> takeChanged() { return m_scene.takeChanged(); }

private:
    void endProgram() override;

    scene::Scene m_scene;
    RoundState m_state;
    std::unique_ptr<RandomSource> m_random;
    std::unique_ptr<Clock> m_clock;
    GameEnd& m_end;
    bool m_ended = false;
    std::optional<Handlers> m_handlers; // made as the game starts; none when the elements they need are missing
};

template <typename Step> bool Game::guarded(Step step)
{
    // The handlers trap nothing: whatever escapes one ends the game.
    try {
        step();
        return true;
    } catch (const std::exception& error) { // a scene::RuntimeError, or anything else that escaped
        fail(error.what());
        return false;
    }
}

} // namespace logic

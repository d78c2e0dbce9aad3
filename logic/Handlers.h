#pragma once

#include "scene/ElementId.h"

#include <array>
#include <functional>
#include <map>
#include <span>
#include <vector>

namespace scene {
class SceneAccess;
}

namespace logic {

class Clock;
class ProgramControl;
class RandomSource;
struct RoundState;

// Which handler a click ran.
enum class Handled { Nothing, NewRound, Answer, Exit };

// The game's 24 event handlers: the form's load event, and the clicks on the start picture, the exit picture and
// the 21 numbers.
class Handlers {
public:
    static constexpr int kPositionCount = 21; // the numbers 0..20 of the number line

    // Finds the elements the handlers work on, once; they stay valid for the whole run.
    Handlers(RoundState& state, scene::SceneAccess& scene, RandomSource& random, const Clock& clock,
             ProgramControl& program);
    // The click handlers hold on to this object: it stays where it was made.
    Handlers(const Handlers&) = delete;
    Handlers& operator=(const Handlers&) = delete;
    Handlers(Handlers&&) = delete;
    Handlers& operator=(Handlers&&) = delete;
    ~Handlers() = default;

    // The load event of the form, raised once before the window is first shown.
    void formLoad();
    // The click on the start picture: poses a new subtraction.
    void newRound();
    // The click on the exit picture: ends the program.
    void exit();
    // The click on the number k of the number line (0..20).
    void answer(int position);

    // Runs the click handler of the element, if it has one; returns which one ran.
    Handled click(scene::ElementId element);

    // The elements with a click handler, in the scene order.
    [[nodiscard]] std::vector<scene::ElementId> clickable() const;
    // The numbers of the number line, 0 to 20.
    [[nodiscard]] std::span<const scene::ElementId> numbers() const { return m_numbers; }

private:
    void setNumbersEnabled(bool enabled);
    void showRightOutcome();
    void showWrongOutcome();

    RoundState& m_state;
    scene::SceneAccess& m_scene;
    RandomSource& m_random;
    const Clock& m_clock;
    ProgramControl& m_program;

    // The elements by their role in the round.
    scene::ElementId m_startPicture;
    scene::ElementId m_exitPicture;
    scene::ElementId m_waitingFace;
    scene::ElementId m_sadFace;
    scene::ElementId m_happyFace;
    scene::ElementId m_equalsSign;
    scene::ElementId m_notEqualsSign;
    scene::ElementId m_minuendText; // n1
    scene::ElementId m_minusSign;
    scene::ElementId m_subtrahendText;                        // n2
    scene::ElementId m_answerText;                            // the number clicked, after the sign
    scene::ElementId m_caughtCount;                           // cattura
    scene::ElementId m_roundsCount;                           // mosche
    std::array<scene::ElementId, kPositionCount> m_numbers{}; // the number k is m_numbers[k]

    // The click handlers by the element clicked: the start picture, the exit picture and the 21 numbers.
    struct ClickHandler {
        Handled kind;
        std::function<void()> run;
    };
    std::map<scene::ElementId, ClickHandler> m_clickHandlers;
};

} // namespace logic

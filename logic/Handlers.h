#pragma once

#include "scene/ElementId.h"

#include <array>

namespace scene {
class SceneAccess;
}

namespace logic {

class Clock;
class ProgramControl;
class RandomSource;
struct RoundState;

// The game's 24 event handlers: start-up, new round, exit and the clicks on the 21 numbers.
class Handlers {
public:
    static constexpr int kNumberCount = 21;

    // Finds the named elements once; they stay valid for the whole run.
    Handlers(RoundState& state, scene::SceneAccess& scene, RandomSource& random, const Clock& clock,
             ProgramControl& program);

    // The load event of the form, raised once before the window is first shown.
    void formLoad();
    // The click on the start picture Image3.
    void newRound();
    // The click on the exit picture Image9.
    void exit();
    // The click on the number label LabelN, N = 1..21, which stands for k = N - 1.
    void answer(int labelNumber);

    [[nodiscard]] bool hasClickHandler(scene::ElementId element) const;
    // Runs the click handler of an element that has one; does nothing for any other element.
    void click(scene::ElementId element);

private:
    void setNumbersEnabled(bool enabled);
    void showRightOutcome();
    void showWrongOutcome();

    RoundState& m_state;
    scene::SceneAccess& m_scene;
    RandomSource& m_random;
    const Clock& m_clock;
    ProgramControl& m_program;

    std::array<scene::ElementId, kNumberCount> m_numbers{}; // Label1..Label21
    scene::ElementId m_image3;
    scene::ElementId m_image4;
    scene::ElementId m_image5;
    scene::ElementId m_image6;
    scene::ElementId m_image7;
    scene::ElementId m_image8;
    scene::ElementId m_image9;
    scene::ElementId m_label22;
    scene::ElementId m_label23;
    scene::ElementId m_label24;
    scene::ElementId m_label26;
    scene::ElementId m_label29;
    scene::ElementId m_label31;
};

} // namespace logic

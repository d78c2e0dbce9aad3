#pragma once

#include "scene/ElementId.h"

#include <array>
#include <string>

namespace scene {

class Scene;

// What assistive technology says after a click, in the words on screen: the labels' own captions, and the sign
// between the subtraction and the answer.
class Announcer {
public:
    // Finds the rows' elements once; throws ElementError where one is missing.
    explicit Announcer(const Scene& scene);

    // After a new round: the subtraction as written ("14 - 3").
    [[nodiscard]] std::string afterRound() const;
    // After an answer: the subtraction with its sign and the answer ("14 - 3 = 11"), then the score line.
    [[nodiscard]] std::string afterAnswer() const;

private:
    [[nodiscard]] std::string subtraction() const;

    const Scene& m_scene;
    ElementId m_minuend;
    ElementId m_minus;
    ElementId m_subtrahend;
    ElementId m_equalsSign;
    ElementId m_notEqualsSign;
    ElementId m_answer;
    std::array<ElementId, 4> m_scoreLine; // "PESCIOLINI CATTURATI:", the fish caught, "SU", the rounds
};

} // namespace scene

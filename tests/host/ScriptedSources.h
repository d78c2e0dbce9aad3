#pragma once

#include "logic/Clock.h"
#include "logic/RandomSource.h"
#include "scene/RuntimeError.h"

#include <deque>
#include <stdexcept>

namespace hosttest {

// A generator that gives the draws it is told to, so each round poses a chosen subtraction.
class ScriptedRandom final : public logic::RandomSource {
public:
    static constexpr double kSpan = 20.0;
    static constexpr double kMiddle = 0.5; // a draw in the middle of a number's interval

    void seed(float seed) override { m_lastSeed = seed; }
    [[nodiscard]] double draw() override
    {
        if (m_draws.empty()) {
            throw std::logic_error("the test scripted no more draws");
        }
        if (m_failNext) {
            m_failNext = false;
            throw scene::RuntimeError(scene::Fault::Arithmetic, "overflow in the scripted draw");
        }
        const double value = m_draws.front();
        m_draws.pop_front();
        return value;
    }

    // Queues the two draws with which the next round poses n1 - n2.
    void pose(int n1, int n2)
    {
        m_draws.push_back((n1 - 1 + kMiddle) / kSpan);
        m_draws.push_back((n2 + kMiddle) / kSpan);
    }
    // The next draw fails as a rule's arithmetic would.
    void failNextDraw()
    {
        m_failNext = true;
        m_draws.push_back(0.0);
    }
    [[nodiscard]] float lastSeed() const { return m_lastSeed; }

private:
    std::deque<double> m_draws;
    float m_lastSeed = -1.0F;
    bool m_failNext = false;
};

// A clock stopped at one time of day.
class FixedClock final : public logic::Clock {
public:
    static constexpr float kNoon = 43200.0F;

    [[nodiscard]] float secondsSinceMidnight() const override { return kNoon; }
};

} // namespace hosttest

#pragma once

#include "logic/Clock.h"

namespace testsupport {

// A clock that stands still at a time of day until the test moves it.
class FixedClock final : public logic::Clock {
public:
    static constexpr float kNoon = 43'200.0F;

    explicit FixedClock(float seconds = kNoon) : m_seconds(seconds) {}

    [[nodiscard]] float secondsSinceMidnight() const override { return m_seconds; }
    void advance(float seconds) { m_seconds += seconds; }

private:
    float m_seconds;
};

} // namespace testsupport

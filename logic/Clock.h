#pragma once

namespace logic {

// The platform timer: the time of day in seconds since local midnight.
class Clock {
public:
    virtual ~Clock() = default;

    [[nodiscard]] virtual float secondsSinceMidnight() const = 0;

protected:
    Clock() = default;
    Clock(const Clock&) = default;
    Clock& operator=(const Clock&) = default;
    Clock(Clock&&) = default;
    Clock& operator=(Clock&&) = default;
};

} // namespace logic

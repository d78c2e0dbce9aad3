#pragma once

namespace logic {

// The platform timer: the time of day in seconds since local midnight.
class Clock {
public:
    virtual ~Clock() = default;

    [[nodiscard]] virtual float secondsSinceMidnight() const = 0;
};

} // namespace logic

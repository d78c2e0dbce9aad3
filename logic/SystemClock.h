#pragma once

#include "logic/Clock.h"

namespace logic {

// The real time of day, from the system clock in local time.
class SystemClock final : public Clock {
public:
    [[nodiscard]] float secondsSinceMidnight() const override;
};

} // namespace logic

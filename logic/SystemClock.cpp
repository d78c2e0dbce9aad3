/*
 * Returns the local time of day in seconds: hours, minutes and seconds from localtime_r, plus the
 * system clock's fraction below the whole second.
 */
#include "logic/SystemClock.h"

#include <chrono>
#include <ctime>

namespace logic {

float SystemClock::secondsSinceMidnight() const
{
    using std::chrono::duration;
    using std::chrono::duration_cast;
    using std::chrono::seconds;
    using std::chrono::system_clock;

    constexpr int kSecondsPerMinute = 60;
    constexpr int kSecondsPerHour = 3600;

    const auto now = system_clock::now();
    const std::time_t wholeSeconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&wholeSeconds, &local);
    const duration<double> fraction = now - system_clock::from_time_t(wholeSeconds);
    const double sinceMidnight =
        local.tm_hour * kSecondsPerHour + local.tm_min * kSecondsPerMinute + local.tm_sec + fraction.count();
    // 13:05:07.25 gives 47107.25; near that size a float keeps steps of 1/128 second.
    return static_cast<float>(sinceMidnight);
}

} // namespace logic

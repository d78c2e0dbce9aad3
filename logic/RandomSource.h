#pragma once

namespace logic {

// The random generator of the rules: seeded with the time of day, giving draws uniform in [0, 1).
class RandomSource {
public:
    virtual ~RandomSource() = default;

    virtual void seed(float seed) = 0;
    [[nodiscard]] virtual double draw() = 0;
};

} // namespace logic

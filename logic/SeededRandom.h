#pragma once

#include "logic/RandomSource.h"

#include <cstdint>
#include <random>

namespace logic {

// The game's generator: a Mersenne Twister seeded from the bits of the seed, draws strictly below 1.
class SeededRandom final : public RandomSource {
public:
    void seed(float seed) override;
    [[nodiscard]] double draw() override;

    // 53 random bits as a double in [0, 1); never 1, unlike std::generate_canonical on some libraries.
    [[nodiscard]] static double unitFromBits(std::uint64_t bits);

private:
    std::mt19937_64 m_engine;
};

} // namespace logic

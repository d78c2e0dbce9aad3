#include "logic/SeededRandom.h"

#include <bit>

namespace logic {

void SeededRandom::seed(float seed)
{
    std::seed_seq sequence{std::bit_cast<std::uint32_t>(seed)};
    m_engine.seed(sequence);
}

double SeededRandom::draw()
{
    return unitFromBits(m_engine());
}

double SeededRandom::unitFromBits(std::uint64_t bits)
{
    constexpr int kMantissaBits = 53;
    constexpr double kUnit = 1.0 / static_cast<double>(std::uint64_t{1} << kMantissaBits);
    return static_cast<double>(bits >> (64 - kMantissaBits)) * kUnit;
}

} // namespace logic

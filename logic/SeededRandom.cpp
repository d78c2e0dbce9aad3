#include "logic/SeededRandom.h"

#include <cstring>

namespace logic {

namespace {

// The finaliser of the SplitMix64 generator: every input bit affects every output bit.
std::uint64_t mixBits(std::uint64_t value)
{
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27U)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31U);
}

} // namespace

void SeededRandom::seed(float seed)
{
    // Times a moment apart differ only in the low bits of the seed: spread them over the whole word first.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &seed, sizeof bits);
    m_engine.seed(mixBits(bits));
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

#pragma once

#include "logic/RandomSource.h"

#include <cstddef>
#include <vector>

namespace testsupport {

// A generator that hands out the draws it is given, in order, and remembers every seed.
class ScriptedRandom final : public logic::RandomSource {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<double> draws);

    // Queues more draws after those still waiting.
    void queue(const std::vector<double>& draws);
    // Queues the two draws with which the next round poses n1 - n2.
    void pose(int n1, int n2);

    void seed(float seed) override;
    // The next queued draw; throws std::logic_error when the script has run out.
    [[nodiscard]] double draw() override;

    [[nodiscard]] const std::vector<float>& seeds() const { return m_seeds; }
    [[nodiscard]] std::size_t drawsTaken() const { return m_next; }

private:
    std::vector<double> m_draws;
    std::size_t m_next = 0;
    std::vector<float> m_seeds;
};

} // namespace testsupport

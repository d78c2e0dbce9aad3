/*
 * Plays back a fixed script of draws to whatever takes a logic::RandomSource. queue appends to the
 * end of the script, and draw hands the draws out in order, throwing std::logic_error once they
 * are used up. seed only records each value it is given, and drawsTaken reports how far the script
 * has been read.
 */
#pragma once

#include "logic/RandomSource.h"

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

// Hands out a fixed list of draws, in order, and remembers every seed it was given.
class ScriptedRandom final : public logic::RandomSource {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<double> draws) : m_draws(std::move(draws)) {}

    void queue(std::vector<double> draws) { m_draws.insert(m_draws.end(), draws.begin(), draws.end()); }

    void seed(float seed) override { m_seeds.push_back(seed); }

    double draw() override
    {
        if (m_next >= m_draws.size()) {
            throw std::logic_error("the script has no more draws");
        }
        return m_draws[m_next++];
    }

    [[nodiscard]] const std::vector<float>& seeds() const { return m_seeds; }
    [[nodiscard]] std::size_t drawsTaken() const { return m_next; }

private:
    std::vector<double> m_draws;
    std::size_t m_next = 0;
    std::vector<float> m_seeds;
};

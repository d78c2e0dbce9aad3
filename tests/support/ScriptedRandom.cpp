/*
 * Hands out the queued draws in order from one vector and a read index that only moves forward, so
 * queue and pose append behind draws not yet taken, and drawsTaken counts the reads.
 */
#include "ScriptedRandom.h"

#include "Problems.h"

#include <stdexcept>
#include <utility>

namespace testsupport {

ScriptedRandom::ScriptedRandom(std::vector<double> draws) : m_draws(std::move(draws)) {}

void ScriptedRandom::queue(const std::vector<double>& draws)
{
    m_draws.insert(m_draws.end(), draws.begin(), draws.end());
}

void ScriptedRandom::pose(int n1, int n2)
{
    queue(drawsFor(n1, n2));
}

void ScriptedRandom::seed(float seed)
{
    m_seeds.push_back(seed);
}

double ScriptedRandom::draw()
{
    if (m_next >= m_draws.size()) {
        throw std::logic_error("the test scripted no more draws");
    }
    return m_draws[m_next++];
}

} // namespace testsupport

#pragma once

#include <vector>

namespace testsupport {

// The two draws with which the game's rules pose n1 - n2: each in the middle of its twentieth of [0, 1).
[[nodiscard]] std::vector<double> drawsFor(int n1, int n2);

} // namespace testsupport

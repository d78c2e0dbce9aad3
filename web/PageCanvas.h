#pragma once

#include <vector>

namespace scene {
struct DrawStep;
}

namespace web {

// Hands a paint's drawing steps to the page in one call, which draws them on its canvas in order.
void drawOnPage(const std::vector<scene::DrawStep>& steps);

} // namespace web

#pragma once

namespace scene {
struct DrawStep;
}

namespace web {

// Hands one of the game's drawing steps to the page, which draws it on its canvas.
void drawOnPage(const scene::DrawStep& step);

} // namespace web

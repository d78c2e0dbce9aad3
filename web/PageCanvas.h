#pragma once

namespace scene {
struct DrawStep;
}

namespace web {

// Carries out the game's drawing steps on the page's canvas.
class PageCanvas {
public:
    static void execute(const scene::DrawStep& step);
};

} // namespace web

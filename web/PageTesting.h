#pragma once

#include "logic/RandomSource.h"

#include <memory>

namespace logic {
class PlaySession;
}

namespace web {

// What the test build of the page adds for its tests, and nothing else does: the game's state to read, and a
// generator that can be made to fail.
class PageTesting {
public:
    // The game's own generator, whose next draw after breakGenerator() is a signalling NaN: the arithmetic check
    // stops the round that takes it.
    [[nodiscard]] static std::unique_ptr<logic::RandomSource> generator();
    static void breakGenerator();

    // The form variables, whether the game has ended, the keyboard focus (an element's place, or -1) and whether its
    // ring shows, and every element's Visible, Enabled and Caption, as JSON; valid until the next call.
    [[nodiscard]] static const char* state(const logic::PlaySession& session);
};

} // namespace web

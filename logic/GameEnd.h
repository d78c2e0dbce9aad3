#pragma once

#include <string_view>

namespace logic {

// How the program around a game hears that the game has ended, at once and only once: played out (the exit picture,
// the window closed), or stopped by an error, with the error's message.
class GameEnd {
public:
    virtual ~GameEnd() = default;

    virtual void played() = 0;
    virtual void failed(std::string_view message) = 0;
};

} // namespace logic

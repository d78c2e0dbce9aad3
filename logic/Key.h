#pragma once

namespace logic {

// The keys the game gives a meaning to; every other key does nothing.
enum class Key {
    Tab,     // the focus to the next element that acts
    BackTab, // the focus to the previous one (Shift+Tab)
    Left,    // along the numbers
    Right,
    Enter, // a click on the element with the focus
    Space,
    Other,
};

} // namespace logic

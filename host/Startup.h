#pragma once

namespace host {

class GameWindow;

// The game's run: the load event first, then the window shown in the state it left, then input until the end.
// Where the labels could not be written at all (no font), the failure is reported and the window never shown.
// Returns the program's exit status.
int runGame(GameWindow& window);

} // namespace host

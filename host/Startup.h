#pragma once

namespace host {

class Game;
class GameWindow;

// The game's run: the load event first, then the window shown in the state it left, then input until the end.
// Returns the program's exit status.
int runGame(Game& game, GameWindow& window);

} // namespace host

#include "host/Startup.h"

#include "host/Game.h"
#include "host/GameWindow.h"

#include <QApplication>

namespace host {

int runGame(Game& game, GameWindow& window)
{
    game.start();
    if (game.ended() || !window.preparePictures()) {
        return game.lifetime().status();
    }
    // The design-time state, with every hunter and fish visible, is never drawn.
    window.show();
    return QApplication::exec();
}

} // namespace host

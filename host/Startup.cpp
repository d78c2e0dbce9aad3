#include "host/Startup.h"

#include "host/Game.h"
#include "host/GameWindow.h"
#include "host/LabelFonts.h"

#include <QApplication>

namespace host {

int runGame(Game& game, GameWindow& window)
{
    // The game could not even find its elements: it has ended, and said why.
    if (game.ended()) {
        return game.lifetime().status();
    }
    // Without a face to write in, the numbers would be empty boxes: the game would show but could not be played.
    if (const QString missing = LabelFonts::missingFaces(game.scene()); !missing.isEmpty()) {
        game.fail(missing);
        return game.lifetime().status();
    }
    game.start();
    if (game.ended() || !window.preparePictures()) {
        return game.lifetime().status();
    }
    // The design-time state, with every hunter and fish visible, is never drawn.
    window.show();
    return QApplication::exec();
}

} // namespace host

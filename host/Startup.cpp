#include "host/Startup.h"

#include "host/GameWindow.h"
#include "host/LabelFonts.h"
#include "host/Lifetime.h"

#include <QApplication>

namespace host {

int runGame(GameWindow& window)
{
    logic::PlaySession& session = window.session();
    const Lifetime& lifetime = window.lifetime();
    // Without a face to write in, the numbers would be empty boxes: the game would show but could not be played.
    if (const QString missing = LabelFonts::missingFaces(session.game().scene()); !missing.isEmpty()) {
        session.fail(missing.toStdString());
        return lifetime.status();
    }
    session.start();
    if (session.game().ended() || !window.preparePictures()) {
        return lifetime.status();
    }
    // The design-time state, with every hunter and fish visible, is never drawn.
    window.show();
    return QApplication::exec();
}

} // namespace host

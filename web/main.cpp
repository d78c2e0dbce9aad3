// The game's entry points for the page's script: it starts the game once its pictures and font are ready, then hands
// over the canvas's ratios, the pointer, the keys and the focus. The game's session decides what each does.
#include "logic/Key.h"
#include "logic/SeededRandom.h"
#include "scene/ElementId.h"
#include "web/PageCodes.h"
#include "web/PageGame.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <optional>

#ifdef CONTALINO_PAGE_TESTING
#include "web/PageTesting.h"
#endif

namespace {

std::optional<web::PageGame>& page()
{
    static std::optional<web::PageGame> game;
    return game;
}

// Hands an input to the session of the game, once it has started.
template <typename Input> void toSession(Input input)
{
    if (page().has_value()) {
        input(page()->session());
    }
}

std::unique_ptr<logic::RandomSource> generator()
{
#ifdef CONTALINO_PAGE_TESTING
    return web::PageTesting::generator();
#else
    return std::make_unique<logic::SeededRandom>();
#endif
}

logic::Key gameKey(int code)
{
    switch (static_cast<web::PageKey>(code)) {
    case web::PageKey::Tab:
        return logic::Key::Tab;
    case web::PageKey::BackTab:
        return logic::Key::BackTab;
    case web::PageKey::Left:
        return logic::Key::Left;
    case web::PageKey::Right:
        return logic::Key::Right;
    case web::PageKey::Enter:
        return logic::Key::Enter;
    case web::PageKey::Space:
        return logic::Key::Space;
    case web::PageKey::Other:
        break;
    }
    return logic::Key::Other;
}

} // namespace

extern "C" {

// Builds the game and raises its load event; the page paints it once the pictures it shows are ready.
EMSCRIPTEN_KEEPALIVE void contalino_start()
{
    if (!page().has_value()) {
        page().emplace(generator());
    }
}

// The scene's client area at its design size, in its pixels: the page sizes its canvas from it.
EMSCRIPTEN_KEEPALIVE int contalino_clientWidth()
{
    return page().has_value() ? page()->session().clientSize().width : 0;
}

EMSCRIPTEN_KEEPALIVE int contalino_clientHeight()
{
    return page().has_value() ? page()->session().clientSize().height : 0;
}

EMSCRIPTEN_KEEPALIVE void contalino_paint(double sceneRatio, double screenRatio)
{
    if (page().has_value()) {
        page()->setRatios(sceneRatio, screenRatio);
        page()->paintAll();
    }
}

// Puts the buttons over the scene, for assistive technology.
EMSCRIPTEN_KEEPALIVE void contalino_showButtons()
{
    if (page().has_value()) {
        page()->showButtons();
    }
}

EMSCRIPTEN_KEEPALIVE void contalino_press(int x, int y)
{
    toSession([=](logic::PlaySession& session) { session.press({x, y}); });
}

EMSCRIPTEN_KEEPALIVE void contalino_release(int x, int y)
{
    toSession([=](logic::PlaySession& session) { session.release({x, y}); });
}

EMSCRIPTEN_KEEPALIVE void contalino_cancel()
{
    toSession([=](logic::PlaySession& session) { session.cancel(); });
}

EMSCRIPTEN_KEEPALIVE void contalino_hover(int x, int y)
{
    toSession([=](logic::PlaySession& session) { session.move({x, y}); });
}

EMSCRIPTEN_KEEPALIVE void contalino_leave()
{
    toSession([=](logic::PlaySession& session) { session.leave(); });
}

// A key (a code of web/PageCodes.h): whether the game gave it a meaning, so that the page keeps it from the browser.
EMSCRIPTEN_KEEPALIVE int contalino_key(int code)
{
    bool meant = false;
    toSession([&meant, code](logic::PlaySession& session) { meant = session.key(gameKey(code)); });
    return meant ? 1 : 0;
}

// The browser put its focus on the button of the element at a place, or assistive technology acted on it.
EMSCRIPTEN_KEEPALIVE void contalino_focusOn(int place)
{
    toSession([=](logic::PlaySession& session) { session.focusOn(scene::ElementId{place}); });
}

EMSCRIPTEN_KEEPALIVE void contalino_activate(int place)
{
    toSession([=](logic::PlaySession& session) { session.activate(scene::ElementId{place}); });
}

EMSCRIPTEN_KEEPALIVE void contalino_close()
{
    toSession([=](logic::PlaySession& session) { session.close(); });
}

#ifdef CONTALINO_PAGE_TESTING
// What a test of the page reads of the game, as JSON.
EMSCRIPTEN_KEEPALIVE const char* contalino_testState()
{
    return page().has_value() ? web::PageTesting::state(page()->session()) : "null";
}

// The next draw of the generator is a signalling NaN: the round it poses stops with the arithmetic error.
EMSCRIPTEN_KEEPALIVE void contalino_testBreakGenerator()
{
    web::PageTesting::breakGenerator();
}
#endif
}

// The game's entry points for the page's script: it starts the game once its pictures and font are ready, then hands
// over the canvas's ratios and the pointer. An error that escapes here ends the game like one escaping a handler.
#include "logic/SeededRandom.h"
#include "scene/LayoutTable.h"
#include "scene/Units.h"
#include "web/PageGame.h"

#include <emscripten/emscripten.h>

#include <exception>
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

template <typename Step> void guarded(Step step)
{
    if (!page().has_value()) {
        return;
    }
    try {
        step(*page());
    } catch (const std::exception& error) {
        page()->game().fail(error.what());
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

} // namespace

extern "C" {

// The scene's client area at its design size, in its pixels: the page sizes its canvas from it.
EMSCRIPTEN_KEEPALIVE int contalino_clientWidth()
{
    return scene::toPixels(scene::layoutForm().clientWidth);
}

EMSCRIPTEN_KEEPALIVE int contalino_clientHeight()
{
    return scene::toPixels(scene::layoutForm().clientHeight);
}

// Builds the game and raises its load event; the page paints it once the pictures it shows are ready.
EMSCRIPTEN_KEEPALIVE void contalino_start(double sceneRatio, double screenRatio)
{
    if (!page().has_value()) {
        page().emplace(generator());
        guarded([=](web::PageGame& game) { game.setRatios(sceneRatio, screenRatio); });
    }
}

EMSCRIPTEN_KEEPALIVE void contalino_paint(double sceneRatio, double screenRatio)
{
    guarded([=](web::PageGame& game) {
        game.setRatios(sceneRatio, screenRatio);
        game.paintAll();
    });
}

EMSCRIPTEN_KEEPALIVE void contalino_press(int x, int y)
{
    guarded([=](web::PageGame& game) { game.press({x, y}); });
}

EMSCRIPTEN_KEEPALIVE void contalino_release(int x, int y)
{
    guarded([=](web::PageGame& game) { game.release({x, y}); });
}

EMSCRIPTEN_KEEPALIVE void contalino_cancel()
{
    guarded([](web::PageGame& game) { game.cancel(); });
}

EMSCRIPTEN_KEEPALIVE void contalino_hover(int x, int y)
{
    guarded([=](web::PageGame& game) { game.hover({x, y}); });
}

EMSCRIPTEN_KEEPALIVE void contalino_leave()
{
    guarded([](web::PageGame& game) { game.leave(); });
}

EMSCRIPTEN_KEEPALIVE void contalino_close()
{
    guarded([](web::PageGame& game) { game.game().close(); });
}

#ifdef CONTALINO_PAGE_TESTING
// What a test of the page reads of the game, as JSON.
EMSCRIPTEN_KEEPALIVE const char* contalino_testState()
{
    return page().has_value() ? web::PageTesting::state(page()->game()) : "null";
}

// The next draw of the generator is a signalling NaN: the round it poses stops with the arithmetic error.
EMSCRIPTEN_KEEPALIVE void contalino_testBreakGenerator()
{
    web::PageTesting::breakGenerator();
}
#endif
}

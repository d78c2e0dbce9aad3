// The functions that the game's WebAssembly calls on the page (see web/PageInterface.h): each hands its call on to
// the page's own script, which installs itself as Module.page before the game starts. A paint's records go as a view
// of the game's memory, read at once, with the reader of the texts it points to.
mergeInto(LibraryManager.library, {
    page_draw: function (records, count, fields) {
        Module.page.draw(HEAP32.subarray(records >> 2, (records >> 2) + count * fields), fields, UTF8ToString);
    },
    page_pictureSize: function (name, nameLength, size) {
        const stored = Module.page.pictureSize(UTF8ToString(name, nameLength));
        HEAP32[size >> 2] = stored[0];
        HEAP32[(size >> 2) + 1] = stored[1];
    },
    page_setTitle: function (title, titleLength) {
        Module.page.setTitle(UTF8ToString(title, titleLength));
    },
    page_nameScene: function (name, nameLength) {
        Module.page.nameScene(UTF8ToString(name, nameLength));
    },
    page_setCursor: function (name, nameLength, scale) {
        Module.page.setCursor(UTF8ToString(name, nameLength), scale);
    },
    page_pointerMoved: function (tip, tipLength) {
        Module.page.pointerMoved(UTF8ToString(tip, tipLength));
    },
    page_setButtons: function (records, count, fields) {
        Module.page.setButtons(HEAP32.subarray(records >> 2, (records >> 2) + count * fields), fields, UTF8ToString);
    },
    page_moveFocus: function (place) {
        Module.page.moveFocus(place);
    },
    page_announce: function (text, textLength) {
        Module.page.announce(UTF8ToString(text, textLength));
    },
    page_gameEnded: function () {
        Module.page.gameEnded();
    },
    page_gameFailed: function (message, messageLength) {
        Module.page.gameFailed(UTF8ToString(message, messageLength));
    },
});

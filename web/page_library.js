// The functions that the game's WebAssembly calls on the page (see web/PageInterface.h): each hands its call on to
// the page's own script, which installs itself as Module.page before the game starts.
mergeInto(LibraryManager.library, {
    page_fillFace: function (cx, cy, cw, ch) {
        Module.page.fillFace(cx, cy, cw, ch);
    },
    page_drawPicture: function (cx, cy, cw, ch, name, nameLength, x, y, w, h, scale) {
        Module.page.drawPicture(cx, cy, cw, ch, UTF8ToString(name, nameLength), x, y, w, h, scale);
    },
    page_drawLine: function (cx, cy, cw, ch, x1, y1, x2, y2, width, r, g, b) {
        Module.page.drawLine(cx, cy, cw, ch, x1, y1, x2, y2, width, r, g, b);
    },
    page_drawText: function (cx, cy, cw, ch, text, textLength, x, y, w, h, face, faceLength, size, style, align, tone,
                             r, g, b) {
        Module.page.drawText(cx, cy, cw, ch, UTF8ToString(text, textLength), x, y, w, h,
                             UTF8ToString(face, faceLength), size, style, align, tone, r, g, b);
    },
    page_pictureWidth: function (name, nameLength) {
        return Module.page.pictureSize(UTF8ToString(name, nameLength))[0];
    },
    page_pictureHeight: function (name, nameLength) {
        return Module.page.pictureSize(UTF8ToString(name, nameLength))[1];
    },
    page_setTitle: function (title, titleLength) {
        Module.page.setTitle(UTF8ToString(title, titleLength));
    },
    page_setCursor: function (name, nameLength, scale) {
        Module.page.setCursor(UTF8ToString(name, nameLength), scale);
    },
    page_pointerMoved: function (tip, tipLength) {
        Module.page.pointerMoved(UTF8ToString(tip, tipLength));
    },
    page_gameEnded: function () {
        Module.page.gameEnded();
    },
    page_gameFailed: function (message, messageLength) {
        Module.page.gameFailed(UTF8ToString(message, messageLength));
    },
});

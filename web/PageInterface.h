#pragma once

// What the page's script offers the game (web/page_library.js hands each call to the page's own code): drawing on
// the page's canvas, the pointer, the title and the end of the game. Texts are UTF-8, lengths in bytes; places and
// sizes in the scene's logical pixels.
extern "C" {

void page_fillFace(int clipLeft, int clipTop, int clipWidth, int clipHeight);
void page_drawPicture(int clipLeft, int clipTop, int clipWidth, int clipHeight, const char* picture, int pictureLength,
                      int left, int top, int width, int height, int copyScale);
void page_drawLine(int clipLeft, int clipTop, int clipWidth, int clipHeight, int x1, int y1, int x2, int y2, int width,
                   int red, int green, int blue);
// tone: 0 the platform's button text, 1 the colour given, 2 the platform's greyed text; alignment 0 left, 1 right,
// 2 centre; style bits: 1 bold, 2 italic, 4 underline, 8 strikeout.
void page_drawText(int clipLeft, int clipTop, int clipWidth, int clipHeight, const char* text, int textLength, int left,
                   int top, int width, int height, const char* face, int faceLength, int pixelSize, int style,
                   int alignment, int tone, int red, int green, int blue);

// The stored size of a picture at 1x, as the page's copy of the pictures' manifest gives it; 0 for an unknown one.
int page_pictureWidth(const char* picture, int pictureLength);
int page_pictureHeight(const char* picture, int pictureLength);

void page_setTitle(const char* title, int titleLength);
// The cursor over the element under the pointer: a cursor picture at a copy scale, or the crosshair (no picture).
void page_setCursor(const char* picture, int pictureLength, int copyScale);
// The pointer moved onto another element (or off every element), with that element's tooltip (empty: none), or a
// button was pressed: any tooltip shown goes.
void page_pointerMoved(const char* toolTip, int toolTipLength);

void page_gameEnded();
void page_gameFailed(const char* message, int messageLength);
}

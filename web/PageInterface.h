#pragma once

#include <cstdint>

// What the page's script offers the game (web/page_library.js hands each call to the page's own code): drawing on
// the page's canvas, the pointer, the focus, the buttons and the announcements of assistive technology, the title
// and the end of the game. Texts are UTF-8, lengths in bytes; places and sizes in the scene's logical pixels.
extern "C" {

// Carries out a paint's drawing steps in order: count records of fields words each, laid out as web/PageCodes.h
// says.
void page_draw(const std::int32_t* records, int count, int fields);
// Writes a picture's stored size at 1x into size[0] and size[1], as the page's copy of the pictures' manifest
// gives it; 0 for an unknown picture.
void page_pictureSize(const char* picture, int pictureLength, std::int32_t* size);

void page_setTitle(const char* title, int titleLength);
// The short name of the whole scene, for assistive technology.
void page_nameScene(const char* name, int nameLength);
// The cursor over the scene: a cursor picture at a copy scale, or the crosshair (no picture).
void page_setCursor(const char* picture, int pictureLength, int copyScale);
// The pointer came to rest over another element (or off every element), with that element's tooltip (empty: none),
// or a button was pressed: any tooltip shown goes.
void page_pointerMoved(const char* toolTip, int toolTipLength);

// The buttons over the scene, each a record laid out as web/PageCodes.h says, one after another.
void page_setButtons(const std::int32_t* records, int count, int fields);
// The keyboard focus is on the button of the element at this place (-1: on none).
void page_moveFocus(int place);
// A short text for assistive technology to speak politely.
void page_announce(const char* text, int textLength);

void page_gameEnded();
void page_gameFailed(const char* message, int messageLength);
}

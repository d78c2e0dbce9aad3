#pragma once

#include "scene/ElementDesign.h"
#include "scene/ElementId.h"
#include "scene/Units.h"

#include <optional>
#include <string_view>
#include <variant>

namespace scene {

// The window system's button-face colour over a rectangle.
struct FaceFill {
    PixelRect area;
};

// A picture stretched to fill a rectangle exactly, its transparent pixels leaving what lies beneath. The copy of the
// picture drawn for the rectangle's size is taken at the copy scale (1 or 2) and drawn pixel for pixel where the
// screen's ratio equals that scale, smoothly scaled otherwise, staying all opaque or all transparent.
struct PictureDraw {
    std::string_view picture;
    PixelRect target;
    int copyScale = 1;
};

// A solid straight line, `width` pixels wide, ending square at both ends.
struct LineDraw {
    PixelPoint from;
    PixelPoint to;
    int width = 0;
    Rgb color;
};

// A rectangle filled with one colour: a band of the keyboard focus's ring.
struct SolidFill {
    PixelRect area;
    Rgb color;
};

// A label's font with its size in pixels.
struct TextFont {
    std::string_view face;
    int pixelSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
};

// A caption on one line, from the top edge of its box, placed across it by the alignment, cut off at the box's
// edges: in its colour, or in the platform's greyed style for a disabled label.
struct TextDraw {
    std::string_view text; // the label's caption, valid until the scene next changes
    PixelRect box;
    TextFont font;
    Alignment alignment = Alignment::Left;
    TextColor color;
    bool greyed = false;
    bool designCaption = false; // the caption is the label's own design-time one
};

// One step of painting a part of the client area, in logical pixels: what to draw, touching nothing outside the clip.
struct DrawStep {
    PixelRect clip;
    std::variant<FaceFill, PictureDraw, LineDraw, TextDraw, SolidFill> what;
    std::optional<ElementId> element; // the element drawn, or ringed; none for the button face and the background
};

} // namespace scene

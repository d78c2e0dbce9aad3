#pragma once

#include "scene/Units.h"

#include <string_view>

namespace scene {

enum class ElementKind { Label, Image, Line };

enum class Alignment { Left, Right, Center };

enum class MousePointer { Default, Custom };

// End points of a line element, in twips.
struct LineEnds {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;

    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// A label's text colour: either a fixed colour or the platform's button-text colour.
struct TextColor {
    bool isButtonText = true;
    Rgb rgb{};

    friend constexpr bool operator==(TextColor, TextColor) = default;
};

// A label's font; every label of the game is bold Arial, character set 0.
struct FontDesign {
    std::string_view face = "Arial";
    double pointSize = 0.0;
    bool bold = true;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
};

// The design-time values of one element, as the layout table gives them.
struct ElementDesign {
    std::string_view name;
    int index = -1; // 0..20 for members of Image1 and Image2, -1 otherwise
    ElementKind kind = ElementKind::Label;
    TwipRect rect{};     // labels and images
    LineEnds ends{};     // lines
    Rgb borderColor{};   // lines
    int borderWidth = 0; // lines, in pixels
    std::string_view caption;
    FontDesign font{};
    Alignment alignment = Alignment::Left;
    TextColor foreColor{};
    std::string_view picture; // picture name; empty for labels and lines
    MousePointer pointer = MousePointer::Default;
    std::string_view mouseIcon; // cursor picture name, or empty
    std::string_view toolTip;

    [[nodiscard]] constexpr bool isArrayMember() const { return index >= 0; }
};

} // namespace scene

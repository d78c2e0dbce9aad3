#pragma once

// The codes the game and the page's script share: how a drawing step and a button travel from the game's
// WebAssembly to the page, as records of 32-bit words. make_page.py reads every enumeration of this header into the
// page, where the script knows them by the same names: a code is changed here, and only here.
namespace web {

// What a drawing step draws.
enum class StepKind : int {
    FaceFill = 0,
    Picture = 1,
    Line = 2,
    Text = 3,
    SolidFill = 4,
};

// Where each field of a drawing step lies in its record.
enum class StepField : int {
    Kind = 0,
    ClipLeft = 1,
    ClipTop = 2,
    ClipWidth = 3,
    ClipHeight = 4,
    Left = 5, // the area filled, the picture's target, the text's box; a line's ends as Left, Top (one end) and
    Top = 6,  // Width, Height (the other)
    Width = 7,
    Height = 8,
    Red = 9,
    Green = 10,
    Blue = 11,
    Size = 12, // a picture's copy scale, a line's width, a text's size in pixels
    Style = 13,
    Alignment = 14,
    Tone = 15,
    Text = 16, // a picture's name, a text's caption: where its UTF-8 bytes lie, and how many
    TextLength = 17,
    Face = 18,
    FaceLength = 19,
    Count = 20,
};

// The colour a text is written in.
enum class TextTone : int {
    ButtonText = 0, // the platform's button text
    Own = 1,        // the label's own colour
    Greyed = 2,     // the platform's greyed text
};

// Where a text lies across its box.
enum class TextAlign : int {
    Left = 0,
    Right = 1,
    Center = 2,
};

// The bits of a text's style.
enum class TextStyle : int {
    Bold = 1,
    Italic = 2,
    Underline = 4,
    Strikeout = 8,
};

// Where each field of a button lies in its record.
enum class ButtonField : int {
    Place = 0, // the element's place in the scene order: the button's own name for the game
    Enabled = 1,
    Left = 2,
    Top = 3,
    Width = 4,
    Height = 5,
    Name = 6, // where the name's UTF-8 bytes lie, and how many
    NameLength = 7,
    Count = 8,
};

// The keys the page hands over, from the names the browser gives them.
enum class PageKey : int {
    Other = 0,
    Tab = 1,
    BackTab = 2, // Shift+Tab
    Left = 3,
    Right = 4,
    Enter = 5,
    Space = 6,
};

} // namespace web

/*
 * Holds the window's settings and the design of all 107 elements as compile-time constants. Three
 * builders, one per element kind, start from ElementDesign's defaults and set only what that kind
 * uses. The row order is the scene order, with place 0 at the top of the stack, and hitTest walks
 * it from place 0, so the earlier row wins where rectangles overlap. Members of one array need not
 * sit together or in index order: Image1's members 1 and 0 head the stack, while its others come
 * far below.
 */
#include "scene/LayoutTable.h"

#include <array>

namespace scene {

namespace {

// Label text in the platform's button-text colour. It compares equal to a default TextColor, since
// both hold true and a zero Rgb. Every label except Label27 uses it.
constexpr TextColor kButtonText{true, {}};
// A fixed colour with full green and blue and no red, used only by Label27. Because isButtonText
// is false, its Rgb is the colour used.
constexpr TextColor kCyan{false, {0, 255, 255}};
// line() takes no colour, so all 22 lines share this one.
constexpr Rgb kLineBlue{0, 0, 255};
// This width is in pixels, unlike the line ends, which are in twips.
constexpr int kLineWidthPixels = 2;

// Builds a label. Its index stays -1, so isArrayMember is false for every label, and its picture
// and toolTip stay empty. The font keeps its defaults, Arial and bold, and only the point size is
// set: 14.25 for the number labels, Label29 and Label31, 36 for the four large labels, and 9 to
// 15.75 for the rest.
constexpr ElementDesign label(std::string_view name, TwipRect rect, std::string_view caption, double pointSize,
                              Alignment alignment, TextColor color, MousePointer pointer)
{
    // Starting from a default ElementDesign leaves the line fields, ends, borderColor and
    // borderWidth, at zero in every label.
    ElementDesign design;
    design.name = name;
    design.kind = ElementKind::Label;
    design.rect = rect;
    design.caption = caption;
    design.font.pointSize = pointSize;
    design.alignment = alignment;
    design.foreColor = color;
    design.pointer = pointer;
    // The cursor picture follows the pointer. The 21 number labels, the only labels with a Custom
    // pointer, get the named cursor, and every other label gets an empty name, so no label has a
    // cursor picture under the default pointer.
    design.mouseIcon = pointer == MousePointer::Custom ? "manina" : "";
    return design;
}

// Builds a picture element. The index is passed through: 0 to 20 for the members of Image1 and
// Image2, and -1 for single pictures. Caption, font and the line fields keep their defaults.
// Image4, Image5 and Image6 share one rectangle, and Image7 and Image8 overlap, so which one shows
// on top depends on their row order and on which of them are visible.
constexpr ElementDesign image(std::string_view name, int index, TwipRect rect, std::string_view picture,
                              MousePointer pointer, std::string_view mouseIcon, std::string_view toolTip)
{
    ElementDesign design;
    design.name = name;
    design.index = index;
    design.kind = ElementKind::Image;
    design.rect = rect;
    design.picture = picture;
    design.pointer = pointer;
    // Unlike label(), this takes the cursor picture as given, whatever the pointer. Image1 and
    // Image2 members carry one with a Default pointer, Image3 and Image9 pair it with Custom, and
    // Image4 to Image8 and Image10 to Image15 have none.
    design.mouseIcon = mouseIcon;
    design.toolTip = toolTip;
    return design;
}

// Builds a line from its two ends in twips and leaves rect at zero. hitTest skips lines by their
// kind before testing any rectangle, so that empty rect never affects clicks. Line1 runs across
// from x 600 to 10920 at y 6840. Each tick runs from y 6720 to 6960, so it crosses Line1 at its
// midpoint, 6840.
constexpr ElementDesign line(std::string_view name, LineEnds ends)
{
    ElementDesign design;
    design.name = name;
    design.kind = ElementKind::Line;
    // Tick n sits at x = 960 + 480 × n, the same 480-twip step as the number labels' first field
    // (720, 1200, and so on). For n = 16 this gives 8640, the x of Line6, whose row comes before
    // Line2, so the tick rows are not in numeric order.
    design.ends = ends;
    design.borderColor = kLineBlue;
    // line() takes no width, so all 22 lines, the long one and the 21 ticks, are this wide.
    design.borderWidth = kLineWidthPixels;
    return design;
}

// The window: caption, client area in twips and background picture.
constexpr FormDesign kForm{"T.BELVARDO - S. CORTULE       CONTALINO 1   Sottrazioni in riga sulla linea dei numeri",
                           11880, 8490, "sfondo"};

// Every element's design-time values, in the scene order: the first row is the top of the stack.
// clang-format off
constexpr std::array<ElementDesign, kElementCount> kElements{{
    image("Image3", -1, {0, 6240, 915, 2100}, "pronto", MousePointer::Custom, "manina", "PRONTI PER LA CATTURA!"),
    image("Image1", 1, {1320, 2880, 1200, 3885}, "predatore_diagonale", MousePointer::Default, "manina", "ORA TI CATTURO!"),
    image("Image1", 0, {840, 2880, 1200, 3885}, "predatore_diagonale", MousePointer::Default, "manina", "ORA TI CATTURO!"),
    line("Line1", {600, 6840, 10920, 6840}),
    line("Line6", {8640, 6720, 8640, 6960}), // tick of 16
    line("Line2", {960, 6720, 960, 6960}), // tick of 0
    line("Line3", {1440, 6720, 1440, 6960}), // tick of 1
    line("Line4", {1920, 6720, 1920, 6960}), // tick of 2
    line("Line5", {2400, 6720, 2400, 6960}), // tick of 3
    line("Line7", {2880, 6720, 2880, 6960}), // tick of 4
    line("Line8", {3360, 6720, 3360, 6960}), // tick of 5
    line("Line9", {3840, 6720, 3840, 6960}), // tick of 6
    line("Line10", {4320, 6720, 4320, 6960}), // tick of 7
    line("Line11", {4800, 6720, 4800, 6960}), // tick of 8
    line("Line12", {5280, 6720, 5280, 6960}), // tick of 9
    line("Line13", {5760, 6720, 5760, 6960}), // tick of 10
    line("Line14", {6240, 6720, 6240, 6960}), // tick of 11
    line("Line15", {6720, 6720, 6720, 6960}), // tick of 12
    line("Line16", {7200, 6720, 7200, 6960}), // tick of 13
    line("Line17", {7680, 6720, 7680, 6960}), // tick of 14
    line("Line18", {8160, 6720, 8160, 6960}), // tick of 15
    line("Line19", {9120, 6720, 9120, 6960}), // tick of 17
    line("Line20", {9600, 6720, 9600, 6960}), // tick of 18
    line("Line21", {10080, 6720, 10080, 6960}), // tick of 19
    line("Line22", {10560, 6720, 10560, 6960}), // tick of 20
    label("Label1", {720, 7080, 495, 495}, "0", 14.25, Alignment::Center, kButtonText, MousePointer::Custom),
    label("Label2", {1200, 7080, 495, 495}, "1", 14.25, Alignment::Center, kButtonText, MousePointer::Custom),
    label("Label3", {1680, 7080, 495, 495}, "2", 14.25, Alignment::Center, kButtonText, MousePointer::Custom),
    label("Label4", {2160, 7080, 495, 495}, "3", 14.25, Alignment::Center, kButtonText, MousePointer::Custom),
    label("Label5", {2640, 7080, 495, 495}, "4", 14.25, Alignment::Center, kButtonText, MousePointer::Custom),
    label("Label6", {3120, 7080, 495, 495}, "5", 14.25, Alignment::Center, kButtonText, MousePointer::Custom),
    label("Label7", {3600, 7080, 495, 495}, "6", 14.25, Alignment::Center, kButtonText, MousePointer::Custom),
    label("Label8", {4080, 7080, 495, 495}, "7", 14.25, Alignment::Center, kButtonText, MousePointer::Custom),
    label("Label9", {4560, 7080, 495, 495}, "8", 14.25, Alignment::Center, kButtonText, MousePointer::Custom),
    label("Label10", {5040, 7080, 495, 495}, "9", 14.25, Alignment::Center, kButtonText, MousePointer::Custom),
    label("Label11", {5520, 7080, 495, 495}, "10", 14.25, Alignment::Center, kButtonText, MousePointer::Custom),
    label("Label12", {6000, 7080, 495, 495}, "11", 14.25, Alignment::Center, kButtonText, MousePointer::Custom),
    label("Label13", {6480, 7080, 495, 495}, "12", 14.25, Alignment::Center, kButtonText, MousePointer::Custom),
    label("Label14", {6960, 7080, 495, 495}, "13", 14.25, Alignment::Center, kButtonText, MousePointer::Custom),
    label("Label15", {7440, 7080, 495, 495}, "14", 14.25, Alignment::Center, kButtonText, MousePointer::Custom),
    label("Label16", {7920, 7080, 495, 495}, "15", 14.25, Alignment::Center, kButtonText, MousePointer::Custom),
    label("Label17", {8400, 7080, 495, 495}, "16", 14.25, Alignment::Center, kButtonText, MousePointer::Custom),
    label("Label18", {8880, 7080, 495, 495}, "17", 14.25, Alignment::Center, kButtonText, MousePointer::Custom),
    label("Label19", {9360, 7080, 495, 495}, "18", 14.25, Alignment::Center, kButtonText, MousePointer::Custom),
    label("Label20", {9840, 7080, 495, 495}, "19", 14.25, Alignment::Center, kButtonText, MousePointer::Custom),
    label("Label21", {10320, 7080, 495, 495}, "20", 14.25, Alignment::Center, kButtonText, MousePointer::Custom),
    image("Image2", 0, {1680, 3000, 255, 720}, "pesciolino", MousePointer::Default, "manina", "AIUTOOOO!!!"),
    label("Label22", {3960, 7440, 855, 855}, "", 36, Alignment::Center, kButtonText, MousePointer::Default),
    label("Label23", {4800, 7440, 615, 855}, "-", 36, Alignment::Center, kButtonText, MousePointer::Default),
    label("Label24", {5400, 7440, 855, 855}, "", 36, Alignment::Center, kButtonText, MousePointer::Default),
    label("Label26", {6720, 7440, 855, 855}, "", 36, Alignment::Center, kButtonText, MousePointer::Default),
    label("Label27", {0, 360, 11895, 495}, "AIUTA IL VINDARO A CATTURARE IL PESCIOLINO", 15.75, Alignment::Center, kCyan, MousePointer::Default),
    image("Image4", -1, {10800, 6120, 1200, 1635}, "busto_attesa", MousePointer::Default, "", "!!!!!!!!"),
    image("Image5", -1, {10800, 6120, 1200, 1635}, "busto_triste", MousePointer::Default, "", "OH,NO! MI È SCAPPATO!"),
    image("Image6", -1, {10800, 6120, 1200, 1635}, "busto_felice", MousePointer::Default, "", "GNAM! GNAM! CHE BUONO!"),
    label("Label28", {7800, 7920, 2415, 255}, "PESCIOLINI CATTURATI:", 9.75, Alignment::Left, kButtonText, MousePointer::Default),
    label("Label29", {9960, 7845, 735, 375}, "999", 14.25, Alignment::Right, kButtonText, MousePointer::Default),
    label("Label30", {10800, 7920, 375, 255}, "SU", 9, Alignment::Left, kButtonText, MousePointer::Default),
    label("Label31", {11160, 7845, 735, 375}, "999", 14.25, Alignment::Right, kButtonText, MousePointer::Default),
    image("Image7", -1, {6240, 7800, 450, 345}, "uguale", MousePointer::Default, "", ""),
    image("Image8", -1, {6360, 7800, 450, 345}, "diverso", MousePointer::Default, "", ""),
    image("Image9", -1, {1080, 7440, 2775, 885}, "nanna", MousePointer::Custom, "manina", "SONO STANCO! VADO A DORMIRE!"),
    image("Image1", 2, {1800, 2880, 1200, 3885}, "predatore_diagonale", MousePointer::Default, "manina", "ORA TI CATTURO!"),
    image("Image1", 3, {2280, 2880, 1200, 3885}, "predatore_diagonale", MousePointer::Default, "manina", "ORA TI CATTURO!"),
    image("Image1", 4, {2760, 2880, 1200, 3885}, "predatore_diagonale", MousePointer::Default, "manina", "ORA TI CATTURO!"),
    image("Image1", 5, {3240, 2880, 1200, 3885}, "predatore_diagonale", MousePointer::Default, "manina", "ORA TI CATTURO!"),
    image("Image1", 6, {3720, 2880, 1200, 3885}, "predatore_diagonale", MousePointer::Default, "manina", "ORA TI CATTURO!"),
    image("Image1", 7, {4200, 2880, 1200, 3885}, "predatore_diagonale", MousePointer::Default, "manina", "ORA TI CATTURO!"),
    image("Image1", 8, {4680, 2880, 1200, 3885}, "predatore_diagonale", MousePointer::Default, "manina", "ORA TI CATTURO!"),
    image("Image1", 9, {5160, 2880, 1200, 3885}, "predatore_diagonale", MousePointer::Default, "manina", "ORA TI CATTURO!"),
    image("Image1", 10, {5640, 2880, 1200, 3885}, "predatore_diagonale", MousePointer::Default, "manina", "ORA TI CATTURO!"),
    image("Image1", 11, {6120, 2880, 1200, 3885}, "predatore_diagonale", MousePointer::Default, "manina", "ORA TI CATTURO!"),
    image("Image1", 12, {6600, 2880, 1200, 3885}, "predatore_diagonale", MousePointer::Default, "manina", "ORA TI CATTURO!"),
    image("Image1", 13, {7080, 2880, 1200, 3885}, "predatore_diagonale", MousePointer::Default, "manina", "ORA TI CATTURO!"),
    image("Image1", 14, {7560, 2880, 1200, 3885}, "predatore_diagonale", MousePointer::Default, "manina", "ORA TI CATTURO!"),
    image("Image1", 15, {8040, 2880, 1200, 3885}, "predatore_diagonale", MousePointer::Default, "manina", "ORA TI CATTURO!"),
    image("Image1", 16, {8520, 2880, 1200, 3885}, "predatore_diagonale", MousePointer::Default, "manina", "ORA TI CATTURO!"),
    image("Image1", 17, {9000, 2880, 1200, 3885}, "predatore_diagonale", MousePointer::Default, "manina", "ORA TI CATTURO!"),
    image("Image1", 18, {9480, 2880, 1200, 3885}, "predatore_diagonale", MousePointer::Default, "manina", "ORA TI CATTURO!"),
    image("Image1", 19, {9960, 2880, 1200, 3885}, "predatore_diagonale", MousePointer::Default, "manina", "ORA TI CATTURO!"),
    image("Image1", 20, {10440, 2880, 1200, 3885}, "predatore_diagonale", MousePointer::Default, "manina", "ORA TI CATTURO!"),
    image("Image2", 1, {2160, 3000, 255, 720}, "pesciolino", MousePointer::Default, "manina", "AIUTOOOO!!!"),
    image("Image2", 2, {2640, 3000, 255, 720}, "pesciolino", MousePointer::Default, "manina", "AIUTOOOO!!!"),
    image("Image2", 3, {3120, 3000, 255, 720}, "pesciolino", MousePointer::Default, "manina", "AIUTOOOO!!!"),
    image("Image2", 4, {3600, 3000, 255, 720}, "pesciolino", MousePointer::Default, "manina", "AIUTOOOO!!!"),
    image("Image2", 5, {4080, 3000, 255, 720}, "pesciolino", MousePointer::Default, "manina", "AIUTOOOO!!!"),
    image("Image2", 6, {4560, 3000, 255, 720}, "pesciolino", MousePointer::Default, "manina", "AIUTOOOO!!!"),
    image("Image2", 7, {5040, 3000, 255, 720}, "pesciolino", MousePointer::Default, "manina", "AIUTOOOO!!!"),
    image("Image2", 8, {5520, 3000, 255, 720}, "pesciolino", MousePointer::Default, "manina", "AIUTOOOO!!!"),
    image("Image2", 9, {6000, 3000, 255, 720}, "pesciolino", MousePointer::Default, "manina", "AIUTOOOO!!!"),
    image("Image2", 10, {6480, 3000, 255, 720}, "pesciolino", MousePointer::Default, "manina", "AIUTOOOO!!!"),
    image("Image2", 11, {6960, 3000, 255, 720}, "pesciolino", MousePointer::Default, "manina", "AIUTOOOO!!!"),
    image("Image2", 12, {7440, 3000, 255, 720}, "pesciolino", MousePointer::Default, "manina", "AIUTOOOO!!!"),
    image("Image2", 13, {7920, 3000, 255, 720}, "pesciolino", MousePointer::Default, "manina", "AIUTOOOO!!!"),
    image("Image2", 14, {8400, 3000, 255, 720}, "pesciolino", MousePointer::Default, "manina", "AIUTOOOO!!!"),
    image("Image2", 15, {8880, 3000, 255, 720}, "pesciolino", MousePointer::Default, "manina", "AIUTOOOO!!!"),
    image("Image2", 16, {9360, 3000, 255, 720}, "pesciolino", MousePointer::Default, "manina", "AIUTOOOO!!!"),
    image("Image2", 17, {9840, 3000, 255, 720}, "pesciolino", MousePointer::Default, "manina", "AIUTOOOO!!!"),
    image("Image2", 18, {10320, 3000, 255, 720}, "pesciolino", MousePointer::Default, "manina", "AIUTOOOO!!!"),
    image("Image2", 19, {10800, 3000, 255, 720}, "pesciolino", MousePointer::Default, "manina", "AIUTOOOO!!!"),
    image("Image2", 20, {11280, 3000, 255, 1080}, "pesciolino", MousePointer::Default, "manina", "AIUTOOOO!!!"),
    image("Image10", -1, {6960, 3880, 1080, 450}, "predatore_orizzontale", MousePointer::Default, "", ""),
    image("Image11", -1, {5280, 4200, 1080, 450}, "predatore_orizzontale", MousePointer::Default, "", ""),
    image("Image12", -1, {2760, 3840, 1080, 450}, "predatore_orizzontale", MousePointer::Default, "", ""),
    image("Image13", -1, {9360, 4720, 1080, 450}, "predatore_orizzontale", MousePointer::Default, "", ""),
    image("Image14", -1, {6600, 4720, 405, 870}, "predatore_diagonale", MousePointer::Default, "", ""),
    image("Image15", -1, {480, 3600, 405, 870}, "predatore_diagonale", MousePointer::Default, "", ""),
}};

} // namespace

// Returns the one FormDesign constant: the caption, a client area of 11880 by 8490 twips, and the
// background picture name. The constant has static storage, so the reference stays valid for the
// whole run.
const FormDesign& layoutForm() { return kForm; }

// Returns a span over the array's 107 rows, where row n is the element at place n in the scene
// order. The array's size is kElementCount, so an extra row fails to compile, while one row too
// few leaves the last place a default label. Label2's and Image9's rectangles overlap, and Label2,
// at place 26, comes before Image9, at place 61, so hitTest gives the label wherever both are
// visible.
std::span<const ElementDesign> layoutTable() { return kElements; }

} // namespace scene

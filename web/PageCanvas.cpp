#include "web/PageCanvas.h"

#include "scene/DrawStep.h"
#include "web/PageInterface.h"

#include <string_view>
#include <type_traits>
#include <variant>

namespace web {

namespace {

enum class Tone { ButtonText = 0, Own = 1, Greyed = 2 };

enum StyleBit : int { kBold = 1, kItalic = 2, kUnderline = 4, kStrikeout = 8 };

int length(std::string_view text)
{
    return static_cast<int>(text.size());
}

int alignmentCode(scene::Alignment alignment)
{
    switch (alignment) {
    case scene::Alignment::Left:
        return 0;
    case scene::Alignment::Right:
        return 1;
    case scene::Alignment::Center:
        return 2;
    }
    return 0;
}

int styleOf(const scene::TextFont& font)
{
    return (font.bold ? kBold : 0) | (font.italic ? kItalic : 0) | (font.underline ? kUnderline : 0) |
           (font.strikeout ? kStrikeout : 0);
}

Tone toneOf(const scene::TextDraw& text)
{
    if (text.greyed) {
        return Tone::Greyed;
    }
    return text.colour.isButtonText ? Tone::ButtonText : Tone::Own;
}

} // namespace

void PageCanvas::execute(const scene::DrawStep& step)
{
    const scene::PixelRect& clip = step.clip;
    std::visit(
        [&clip](const auto& what) {
            using What = std::decay_t<decltype(what)>;
            if constexpr (std::is_same_v<What, scene::FaceFill>) {
                page_fillFace(clip.left, clip.top, clip.width, clip.height);
            } else if constexpr (std::is_same_v<What, scene::PictureDraw>) {
                const scene::PixelRect& target = what.target;
                page_drawPicture(clip.left, clip.top, clip.width, clip.height, what.picture.data(),
                                 length(what.picture), target.left, target.top, target.width, target.height,
                                 what.copyScale);
            } else if constexpr (std::is_same_v<What, scene::LineDraw>) {
                page_drawLine(clip.left, clip.top, clip.width, clip.height, what.from.x, what.from.y, what.to.x,
                              what.to.y, what.width, what.colour.red, what.colour.green, what.colour.blue);
            } else {
                const scene::PixelRect& box = what.box;
                const scene::Rgb& rgb = what.colour.rgb;
                page_drawText(clip.left, clip.top, clip.width, clip.height, what.text.data(), length(what.text),
                              box.left, box.top, box.width, box.height, what.font.face.data(), length(what.font.face),
                              what.font.pixelSize, styleOf(what.font), alignmentCode(what.alignment),
                              static_cast<int>(toneOf(what)), rgb.red, rgb.green, rgb.blue);
            }
        },
        step.what);
}

} // namespace web

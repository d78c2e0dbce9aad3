#include "web/PageCanvas.h"

#include "scene/DrawStep.h"
#include "web/PageCodes.h"
#include "web/PageInterface.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <variant>

namespace web {

namespace {

// One step's record, its fields named by the codes the page reads too.
class StepRecord {
public:
    explicit StepRecord(StepKind kind, const scene::PixelRect& clip)
    {
        set(StepField::Kind, static_cast<int>(kind));
        set(StepField::ClipLeft, clip.left);
        set(StepField::ClipTop, clip.top);
        set(StepField::ClipWidth, clip.width);
        set(StepField::ClipHeight, clip.height);
    }

    void set(StepField field, int value) { m_words.at(static_cast<std::size_t>(field)) = value; }
    void setBox(int left, int top, int width, int height)
    {
        set(StepField::Left, left);
        set(StepField::Top, top);
        set(StepField::Width, width);
        set(StepField::Height, height);
    }
    void setBox(const scene::PixelRect& rect) { setBox(rect.left, rect.top, rect.width, rect.height); }
    void setColor(const scene::Rgb& color)
    {
        set(StepField::Red, color.red);
        set(StepField::Green, color.green);
        set(StepField::Blue, color.blue);
    }
    // A text's bytes, which stay where they are until the page has read them.
    void setText(StepField at, StepField length, std::string_view text)
    {
        set(at, static_cast<int>(reinterpret_cast<std::uintptr_t>(text.data()))); // NOLINT(*-reinterpret-cast)
        set(length, static_cast<int>(text.size()));
    }

    void send() const { page_draw(m_words.data(), static_cast<int>(m_words.size())); }

private:
    std::array<std::int32_t, static_cast<std::size_t>(StepField::Count)> m_words{};
};

TextAlign alignmentOf(scene::Alignment alignment)
{
    switch (alignment) {
    case scene::Alignment::Left:
        return TextAlign::Left;
    case scene::Alignment::Right:
        return TextAlign::Right;
    case scene::Alignment::Center:
        return TextAlign::Center;
    }
    return TextAlign::Left;
}

int styleOf(const scene::TextFont& font)
{
    const auto bit = [](bool on, TextStyle style) { return on ? static_cast<int>(style) : 0; };
    return bit(font.bold, TextStyle::Bold) | bit(font.italic, TextStyle::Italic) |
           bit(font.underline, TextStyle::Underline) | bit(font.strikeout, TextStyle::Strikeout);
}

TextTone toneOf(const scene::TextDraw& text)
{
    if (text.greyed) {
        return TextTone::Greyed;
    }
    return text.color.isButtonText ? TextTone::ButtonText : TextTone::Own;
}

} // namespace

void drawOnPage(const scene::DrawStep& step)
{
    std::visit(
        [&step](const auto& what) {
            using What = std::decay_t<decltype(what)>;
            if constexpr (std::is_same_v<What, scene::FaceFill>) {
                StepRecord record(StepKind::FaceFill, step.clip);
                record.setBox(what.area);
                record.send();
            } else if constexpr (std::is_same_v<What, scene::PictureDraw>) {
                StepRecord record(StepKind::Picture, step.clip);
                record.setBox(what.target);
                record.set(StepField::Size, what.copyScale);
                record.setText(StepField::Text, StepField::TextLength, what.picture);
                record.send();
            } else if constexpr (std::is_same_v<What, scene::LineDraw>) {
                StepRecord record(StepKind::Line, step.clip);
                record.setBox(what.from.x, what.from.y, what.to.x, what.to.y);
                record.set(StepField::Size, what.width);
                record.setColor(what.color);
                record.send();
            } else if constexpr (std::is_same_v<What, scene::SolidFill>) {
                StepRecord record(StepKind::SolidFill, step.clip);
                record.setBox(what.area);
                record.setColor(what.color);
                record.send();
            } else {
                StepRecord record(StepKind::Text, step.clip);
                record.setBox(what.box);
                record.setColor(what.color.rgb);
                record.set(StepField::Size, what.font.pixelSize);
                record.set(StepField::Style, styleOf(what.font));
                record.set(StepField::Alignment, static_cast<int>(alignmentOf(what.alignment)));
                record.set(StepField::Tone, static_cast<int>(toneOf(what)));
                record.setText(StepField::Text, StepField::TextLength, what.text);
                record.setText(StepField::Face, StepField::FaceLength, what.font.face);
                record.send();
            }
        },
        step.what);
}

} // namespace web

/*
 * Turns a paint's draw steps into one flat array of 32-bit words, kFields to a step, and hands it
 * to the page in a single page_draw call. recordStep picks the step's variant, and StepRecord
 * writes the kind and the clip first, then the fields that kind uses, at the positions the
 * StepField codes name. A field that a kind leaves unset stays zero, since the array starts
 * value-initialised. Texts travel as an address and a length, so the steps must still be alive
 * while the page reads them.
 */
#include "web/PageCanvas.h"

#include "scene/DrawStep.h"
#include "web/PageCodes.h"
#include "web/PageInterface.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace web {

namespace {

// The width of every record in words, taken from StepField's Count code.
constexpr auto kFields = static_cast<std::size_t>(StepField::Count);

// One step's record within the paint's records, its fields named by the codes the page reads too.
class StepRecord {
public:
    // Holds a view into the caller's array, so each set writes straight into the paint's records;
    // the kind and the clip are written here for every kind.
    StepRecord(std::span<std::int32_t, kFields> words, StepKind kind, const scene::PixelRect& clip) : m_words(words)
    {
        set(StepField::Kind, static_cast<int>(kind));
        set(StepField::ClipLeft, clip.left);
        set(StepField::ClipTop, clip.top);
        set(StepField::ClipWidth, clip.width);
        set(StepField::ClipHeight, clip.height);
    }

    // The field code is the word's index within this step's record.
    void set(StepField field, int value) { m_words[static_cast<std::size_t>(field)] = value; }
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

private:
    // This step's words in the shared array, not a copy.
    std::span<std::int32_t, kFields> m_words;
};

// Any value outside the three cases falls back to Left.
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

// ORs one bit per flag: bold and underline give Bold | Underline, and a plain font gives 0.
int styleOf(const scene::TextFont& font)
{
    const auto bit = [](bool on, TextStyle style) { return on ? static_cast<int>(style) : 0; };
    return bit(font.bold, TextStyle::Bold) | bit(font.italic, TextStyle::Italic) |
           bit(font.underline, TextStyle::Underline) | bit(font.strikeout, TextStyle::Strikeout);
}

// Greyed wins over the colour choice, so greyed button text is still sent as Greyed.
TextTone toneOf(const scene::TextDraw& text)
{
    if (text.greyed) {
        return TextTone::Greyed;
    }
    return text.color.isButtonText ? TextTone::ButtonText : TextTone::Own;
}

// Writes one step's record into its words.
void recordStep(std::span<std::int32_t, kFields> words, const scene::DrawStep& step)
{
    // The final else takes any alternative not named above and reads it as a text draw, with its
    // box, font and text.
    std::visit(
        [&step, words](const auto& what) {
            using What = std::decay_t<decltype(what)>;
            if constexpr (std::is_same_v<What, scene::FaceFill>) {
                StepRecord record(words, StepKind::FaceFill, step.clip);
                record.setBox(what.area);
            } else if constexpr (std::is_same_v<What, scene::PictureDraw>) {
                StepRecord record(words, StepKind::Picture, step.clip);
                record.setBox(what.target);
                // Size carries the copy scale for a picture, the pen width for a line and the
                // pixel size for a text.
                record.set(StepField::Size, what.copyScale);
                record.setText(StepField::Text, StepField::TextLength, what.picture);
            } else if constexpr (std::is_same_v<What, scene::LineDraw>) {
                StepRecord record(words, StepKind::Line, step.clip);
                // A line reuses the box fields for its ends: from.x and from.y in Left and Top,
                // to.x and to.y in Width and Height.
                record.setBox(what.from.x, what.from.y, what.to.x, what.to.y);
                record.set(StepField::Size, what.width);
                record.setColor(what.color);
            } else if constexpr (std::is_same_v<What, scene::SolidFill>) {
                StepRecord record(words, StepKind::SolidFill, step.clip);
                record.setBox(what.area);
                record.setColor(what.color);
            } else {
                StepRecord record(words, StepKind::Text, step.clip);
                record.setBox(what.box);
                // The colour is always written; the tone below tells the page whether to use it.
                record.setColor(what.color.rgb);
                record.set(StepField::Size, what.font.pixelSize);
                record.set(StepField::Style, styleOf(what.font));
                record.set(StepField::Alignment, static_cast<int>(alignmentOf(what.alignment)));
                record.set(StepField::Tone, static_cast<int>(toneOf(what)));
                record.setText(StepField::Text, StepField::TextLength, what.text);
                // The font's face name travels as a second address and length, beside the caption.
                record.setText(StepField::Face, StepField::FaceLength, what.font.face);
            }
        },
        step.what);
}

} // namespace

void drawOnPage(const std::vector<scene::DrawStep>& steps)
{
    // An empty paint makes no call to the page at all.
    if (steps.empty()) {
        return;
    }
    // One call for the whole paint: the page reads every record while the steps and their texts are still here.
    std::vector<std::int32_t> records(steps.size() * kFields);
    // Step i fills words i * kFields up to (i + 1) * kFields - 1, so step 2 starts at word 2 *
    // kFields.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        recordStep(std::span<std::int32_t, kFields>(records.data() + i * kFields, kFields), steps[i]);
    }
    // The step count and the record width let the page split the flat array back into records.
    page_draw(records.data(), static_cast<int>(steps.size()), static_cast<int>(kFields));
}

} // namespace web

/*
 * Builds the texts spoken after a round and after an answer from the captions of elements found by
 * name once, at construction. The subtraction reads the minuend, the minus sign only when visible,
 * and the subtrahend. After an answer it adds the sign, the answer, a full stop and the four score
 * captions.
 */
#include "scene/Announcer.h"

#include "scene/Scene.h"

#include <string_view>

namespace scene {

namespace {

// The signs are pictures; these are the characters a screen reader speaks for them.
constexpr std::string_view kEquals = "=";
constexpr std::string_view kNotEquals = "\xE2\x89\xA0"; // ≠

// Appends a word after a blank, where there is one to append.
void append(std::string& text, std::string_view word)
{
    // Empty captions add nothing, so no double blanks appear.
    if (word.empty()) {
        return;
    }
    if (!text.empty()) {
        text += ' ';
    }
    text += word;
}

} // namespace

Announcer::Announcer(const Scene& scene)
    : m_scene(scene),
      m_minuend(scene.find("Label22")),
      m_minus(scene.find("Label23")),
      m_subtrahend(scene.find("Label24")),
      m_equalsSign(scene.find("Image7")),
      m_notEqualsSign(scene.find("Image8")),
      m_answer(scene.find("Label26")),
      m_scoreLine{scene.find("Label28"), scene.find("Label29"), scene.find("Label30"), scene.find("Label31")}
{
}

std::string Announcer::subtraction() const
{
    std::string text;
    append(text, m_scene.captionText(m_minuend));
    if (m_scene.visible(m_minus)) {
        append(text, m_scene.captionText(m_minus));
    }
    append(text, m_scene.captionText(m_subtrahend));
    return text;
}

std::string Announcer::afterRound() const
{
    return subtraction();
}

std::string Announcer::afterAnswer() const
{
    std::string text = subtraction();
    // The not-equals sign is checked first, so it wins when both signs are visible.
    if (m_scene.visible(m_notEqualsSign)) {
        append(text, kNotEquals);
    } else if (m_scene.visible(m_equalsSign)) {
        append(text, kEquals);
    }
    append(text, m_scene.captionText(m_answer));
    // The full stop follows the answer directly, with no blank before it.
    text += '.';
    for (const ElementId part : m_scoreLine) {
        append(text, m_scene.captionText(part));
    }
    return text;
}

} // namespace scene

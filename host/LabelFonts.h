#pragma once

#include <QFont>
#include <QLatin1StringView>
#include <QSize>
#include <QString>

#include <array>
#include <map>
#include <tuple>

namespace scene {
class Scene;
struct FontDesign;
struct TextFont;
} // namespace scene

namespace host {

// The fonts the labels write in. A label asks for its design font; where the face the system gives for it is
// wider than the one designed for (Arial, or its metric twin Liberation Sans), the font is made just small
// enough for the caption to fit the label's rectangle on one line, and kept for the next time.
class LabelFonts {
public:
    // The font to write the caption in within a rectangle of the size (logical pixels): the design font where
    // the caption fits, else the largest smaller pixel size at which it does. A label's design caption is known to
    // fit its design font in the faces the layout was drawn for.
    [[nodiscard]] QFont fitted(const QFont& design, const QString& caption, QSize box, bool designCaption);

    // A label's font as Qt takes it: face, pixel size and style.
    [[nodiscard]] static QFont font(const scene::TextFont& font);
    // A label's design font, its point size in pixels at 96 dots per inch.
    [[nodiscard]] static QFont designFont(const scene::FontDesign& font);

    // Whether the caption, in the font, fits the size on one line: its advance within the width, its line
    // within the height.
    [[nodiscard]] static bool fits(const QFont& font, const QString& caption, QSize box);

    // Measures, ahead of need, the figures and the minus sign of the font, which the rounds write into labels.
    void prepare(const QFont& font);

    // What keeps the labels of the scene from being written at all (no face for their font), in words for the
    // player's parent; empty where every label can be written.
    [[nodiscard]] static QString missingFaces(const scene::Scene& scene);

    // The characters that the rounds write into labels.
    static constexpr QLatin1StringView kFigures{"0123456789-"};

private:
    using Key = std::tuple<QString, QString, int, int>; // the font's key, the caption, the box

    // A font's line height and the advance of each of the figures, in logical pixels.
    struct Figures {
        qreal height = 0.0;
        std::array<qreal, kFigures.size()> advances{};
    };

    // The design font, or the largest smaller pixel size at which the caption fits.
    [[nodiscard]] QFont shrunk(const QFont& design, const QString& caption, QSize box);
    // As fits(), but a caption of figures alone is measured from the figures' advances, kept per font.
    [[nodiscard]] bool fitsQuickly(const QFont& font, const QString& caption, QSize box);
    [[nodiscard]] const Figures& figuresOf(const QFont& font);

    // Whether the system writes the font in a face the layout was drawn for (Arial or its twin Liberation Sans).
    [[nodiscard]] bool drawnFor(const QFont& design);

    std::map<Key, QFont> m_fitted;        // captions other than numbers: a few, the layout's own
    std::map<QString, bool> m_drawnFor;   // by the font's key
    std::map<QString, Figures> m_figures; // by the font's key
};

} // namespace host

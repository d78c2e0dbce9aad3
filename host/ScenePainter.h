#pragma once

#include "host/LabelFonts.h"
#include "scene/ElementDesign.h"

#include <QColor>
#include <QPalette>

#include <span>

class QPainter;

namespace scene {
class Scene;
struct DrawStep;
struct FaceFill;
struct LineDraw;
struct PictureDraw;
struct SolidFill;
struct TextDraw;
} // namespace scene

namespace host {

class PictureCache;

// Carries out the game's drawing steps with Qt's painter, at the painter's device pixel ratio.
class ScenePainter {
public:
    explicit ScenePainter(PictureCache& pictures);

    // Carries out the steps, each within its clip: together they paint a part of the client area.
    void paint(QPainter& painter, std::span<const scene::DrawStep> steps, const QPalette& palette) const;

    // Draws, out of sight, the characters that the rounds write into labels (digits and the minus sign) in every
    // label's font at the ratio, so that the first round finds their glyphs made like every later round.
    void prepareText(const scene::Scene& scene, qreal devicePixelRatio) const;

    // Where a label places its text across its rectangle.
    [[nodiscard]] static Qt::Alignment textAlignment(scene::Alignment alignment);

    // The colour of a disabled label's text: the platform's greyed colour, darkened to stay legible on the sand.
    [[nodiscard]] static QColor greyedText(const QPalette& palette, QPalette::ColorRole role);

private:
    void execute(QPainter& painter, const scene::DrawStep& step, const QPalette& palette, qreal ratio) const;
    static void fill(QPainter& painter, const scene::FaceFill& face, const QPalette& palette);
    static void fill(QPainter& painter, const scene::SolidFill& solid);
    void draw(QPainter& painter, const scene::PictureDraw& picture, qreal ratio) const;
    static void draw(QPainter& painter, const scene::LineDraw& line);
    void draw(QPainter& painter, const scene::TextDraw& text, const QPalette& palette) const;

    PictureCache& m_pictures;
    mutable LabelFonts m_fonts; // fitted fonts, kept: painting changes nothing else
};

} // namespace host

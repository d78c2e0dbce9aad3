#pragma once

#include "host/LabelFonts.h"
#include "scene/ElementId.h"

#include <QFont>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QRegion>

class QPainter;

namespace scene {
enum class Alignment;
class Scene;
struct ElementDesign;
struct FontDesign;
} // namespace scene

namespace host {

class PictureCache;

// Draws the scene into any part of the client area: button face, background, then the visible elements from the
// bottom of the stack to its top.
class ScenePainter {
public:
    ScenePainter(const scene::Scene& scene, PictureCache& pictures);

    // Paints the area (logical pixels; a rectangle, or the damaged rectangles of a repaint) at the painter's device
    // pixel ratio, touching no pixel outside it.
    void paint(QPainter& painter, const QRegion& area, const QPalette& palette) const;

    // Draws, out of sight, the characters that the rounds write into labels (digits and the minus sign) in every
    // label's font at the ratio, so that the first round finds their glyphs made like every later round.
    void prepareText(qreal devicePixelRatio) const;

    // The logical pixels an element may touch when drawn, a little grown for antialiased text.
    [[nodiscard]] QRect damageRect(scene::ElementId element) const;

    // A label's font: its face and weight, with the point size turned into pixels at 96 dots per inch.
    [[nodiscard]] static QFont labelFont(const scene::FontDesign& font);

    // Where a label places its text across its rectangle.
    [[nodiscard]] static Qt::Alignment textAlignment(scene::Alignment alignment);

    // The colour of a disabled label's text: the platform's greyed colour, darkened to stay legible on the sand.
    [[nodiscard]] static QColor greyedText(const QPalette& palette, QPalette::ColorRole role);

private:
    void paintBackground(QPainter& painter, const QRect& area, const QPalette& palette, qreal ratio) const;
    void paintElement(QPainter& painter, scene::ElementId element, const QPalette& palette, qreal ratio) const;
    static void paintLine(QPainter& painter, const scene::ElementDesign& design);
    static void drawPicture(QPainter& painter, const QRect& target, const QImage& image);
    void paintImage(QPainter& painter, const scene::ElementDesign& design, qreal ratio) const;
    void paintLabel(QPainter& painter, scene::ElementId element, const QPalette& palette) const;

    const scene::Scene& m_scene;
    PictureCache& m_pictures;
    mutable LabelFonts m_fonts; // fitted fonts, kept: painting changes nothing else
};

} // namespace host

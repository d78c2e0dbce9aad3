#pragma once

#include "host/CatalogueSizes.h"
#include "host/LabelFonts.h"
#include "scene/ElementId.h"
#include "scene/SceneDrawing.h"

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QRegion>

class QPainter;

namespace scene {
class Scene;
struct DrawStep;
struct FaceFill;
struct LineDraw;
struct PictureDraw;
struct TextDraw;
} // namespace scene

namespace host {

class PictureCache;

// Carries out the game's drawing steps with Qt's painter, for any part of the client area.
class ScenePainter {
public:
    ScenePainter(const scene::Scene& scene, PictureCache& pictures);

    // Paints the area (logical pixels; a rectangle, or the damaged rectangles of a repaint) at the painter's device
    // pixel ratio, touching no pixel outside it.
    void paint(QPainter& painter, const QRegion& area, const QPalette& palette) const;

    // Draws, out of sight, the characters that the rounds write into labels (digits and the minus sign) in every
    // label's font at the ratio, so that the first round finds their glyphs made like every later round.
    void prepareText(qreal devicePixelRatio) const;

    // The logical pixels an element may touch when drawn.
    [[nodiscard]] QRect damageRect(scene::ElementId element) const;
    // What has to be painted again after these elements changed.
    [[nodiscard]] QRegion damage(const std::vector<scene::ElementId>& changed) const;

    // Where a label places its text across its rectangle.
    [[nodiscard]] static Qt::Alignment textAlignment(scene::Alignment alignment);

    // The colour of a disabled label's text: the platform's greyed colour, darkened to stay legible on the sand.
    [[nodiscard]] static QColor greyedText(const QPalette& palette, QPalette::ColorRole role);

private:
    void execute(QPainter& painter, const scene::DrawStep& step, const QPalette& palette, qreal ratio) const;
    static void fill(QPainter& painter, const scene::FaceFill& face, const QPalette& palette);
    void draw(QPainter& painter, const scene::PictureDraw& picture, qreal ratio) const;
    static void draw(QPainter& painter, const scene::LineDraw& line);
    void draw(QPainter& painter, const scene::TextDraw& text, const QPalette& palette) const;

    const scene::Scene& m_scene;
    PictureCache& m_pictures;
    CatalogueSizes m_sizes;
    scene::SceneDrawing m_drawing;
    mutable LabelFonts m_fonts; // fitted fonts, kept: painting changes nothing else
};

} // namespace host

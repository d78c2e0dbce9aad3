#include "host/LabelFonts.h"

#include "scene/DrawStep.h"
#include "scene/Scene.h"
#include "scene/SceneDrawing.h"

#include <QFontInfo>
#include <QFontMetricsF>

#include <algorithm>
#include <set>
#include <string_view>
#include <utility>

namespace host {

namespace {

constexpr int kSmallestPixelSize = 1;

} // namespace

QFont LabelFonts::font(const scene::TextFont& font)
{
    QFont result(QString::fromUtf8(font.face));
    result.setPixelSize(font.pixelSize);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    result.setStrikeOut(font.strikeout);
    return result;
}

QFont LabelFonts::designFont(const scene::FontDesign& font)
{
    return LabelFonts::font(scene::SceneDrawing::textFont(font));
}

QFont LabelFonts::fitted(const QFont& design, const QString& caption, QSize box, bool designCaption)
{
    // The layout's own captions fit in the faces it was drawn for (the window's tests hold it to that): the first
    // frame need not measure them.
    if (designCaption && drawnFor(design)) {
        return design;
    }
    // The numbers the rounds write are measured from their figures' advances, quickly enough to need no keeping:
    // kept by caption, every new count of a long morning would stay.
    if (std::ranges::all_of(caption, [](QChar character) { return kFigures.contains(character); })) {
        return shrunk(design, caption, box);
    }
    const Key key{design.key(), caption, box.width(), box.height()};
    if (const auto found = m_fitted.find(key); found != m_fitted.end()) {
        return found->second;
    }
    return m_fitted.emplace(key, shrunk(design, caption, box)).first->second;
}

QFont LabelFonts::shrunk(const QFont& design, const QString& caption, QSize box)
{
    QFont font = design;
    while (!fitsQuickly(font, caption, box) && font.pixelSize() > kSmallestPixelSize) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    return font;
}

bool LabelFonts::drawnFor(const QFont& design)
{
    const QString key = design.key();
    if (const auto found = m_drawnFor.find(key); found != m_drawnFor.end()) {
        return found->second;
    }
    const QString family = QFontInfo(design).family();
    const bool designed = family == QLatin1String("Arial") || family == QLatin1String("Liberation Sans");
    return m_drawnFor.emplace(key, designed).first->second;
}

bool LabelFonts::fits(const QFont& font, const QString& caption, QSize box)
{
    const QFontMetricsF metrics(font);
    return metrics.horizontalAdvance(caption) <= box.width() && metrics.height() <= box.height();
}

void LabelFonts::prepare(const QFont& font)
{
    static_cast<void>(figuresOf(font));
}

bool LabelFonts::fitsQuickly(const QFont& font, const QString& caption, QSize box)
{
    const Figures& figures = figuresOf(font);
    if (figures.height > box.height()) {
        return false;
    }
    // Figures do not kern: a number's width is its figures' advances added up, with no text to lay out.
    qreal width = 0.0;
    for (const QChar character : caption) {
        const qsizetype figure = kFigures.indexOf(character);
        if (figure < 0) {
            return fits(font, caption, box);
        }
        width += figures.advances.at(static_cast<std::size_t>(figure));
    }
    return width <= box.width();
}

const LabelFonts::Figures& LabelFonts::figuresOf(const QFont& font)
{
    const QString key = font.key();
    if (const auto found = m_figures.find(key); found != m_figures.end()) {
        return found->second;
    }
    const QFontMetricsF metrics(font);
    Figures figures;
    figures.height = metrics.height();
    for (qsizetype i = 0; i < kFigures.size(); ++i) {
        figures.advances.at(static_cast<std::size_t>(i)) = metrics.horizontalAdvance(kFigures.at(i));
    }
    return m_figures.emplace(key, figures).first->second;
}

QString LabelFonts::missingFaces(const scene::Scene& scene)
{
    std::set<std::pair<std::string_view, bool>> asked; // each face and weight once: its sizes share the face
    for (int place = 0; place < scene.size(); ++place) {
        const scene::ElementDesign& design = scene.design(scene::ElementId{place});
        if (design.kind != scene::ElementKind::Label || !asked.emplace(design.font.face, design.font.bold).second) {
            continue;
        }
        // Where no face at all is installed, Qt falls back to drawing empty boxes and names no family.
        if (QFontInfo(designFont(design.font)).family().isEmpty()) {
            return QStringLiteral("the game cannot write its numbers and words because no font is installed; "
                                  "please install one, such as Liberation Sans (no face found for \"%1\")")
                .arg(QString::fromUtf8(design.font.face));
        }
    }
    return {};
}

} // namespace host

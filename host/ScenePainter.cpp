#include "host/ScenePainter.h"

#include "art/Catalogue.h"
#include "host/Geometry.h"
#include "host/PictureCache.h"
#include "scene/Scene.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QRegion>
#include <QString>

#include <cmath>
#include <set>
#include <utility>

namespace host {

namespace {

constexpr double kPixelsPerPoint = 96.0 / 72.0;
constexpr int kDamageMargin = 2; // pixels around an element that antialiasing may touch
// The platform's greyed text is meant for a light grey button face; on the bright sand it would all but vanish, so
// it is darkened to a mid grey that still reads as "not now" yet stays legible.
constexpr int kGreyedDarkening = 150; // percent, as QColor::darker takes it

QRect linePixels(const scene::ElementDesign& design)
{
    return QRect(pixelPoint(design.ends.x1, design.ends.y1), pixelPoint(design.ends.x2, design.ends.y2)).normalized();
}

} // namespace

ScenePainter::ScenePainter(const scene::Scene& scene, PictureCache& pictures) : m_scene(scene), m_pictures(pictures) {}

Qt::Alignment ScenePainter::textAlignment(scene::Alignment alignment)
{
    switch (alignment) {
    case scene::Alignment::Left:
        return Qt::AlignLeft;
    case scene::Alignment::Right:
        return Qt::AlignRight;
    case scene::Alignment::Center:
        return Qt::AlignHCenter;
    }
    return Qt::AlignLeft;
}

QColor ScenePainter::greyedText(const QPalette& palette, QPalette::ColorRole role)
{
    return palette.color(QPalette::Disabled, role).darker(kGreyedDarkening);
}

QFont ScenePainter::labelFont(const scene::FontDesign& font)
{
    QFont result(QString::fromUtf8(font.face));
    result.setPixelSize(static_cast<int>(std::lround(font.pointSize * kPixelsPerPoint)));
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    result.setStrikeOut(font.strikeout);
    return result;
}

QRect ScenePainter::damageRect(scene::ElementId element) const
{
    const scene::ElementDesign& design = m_scene.design(element);
    const QRect pixels = design.kind == scene::ElementKind::Line ? linePixels(design) : pixelRect(design.rect);
    const int margin = design.kind == scene::ElementKind::Line ? design.borderWidth + kDamageMargin : kDamageMargin;
    return pixels.adjusted(-margin, -margin, margin, margin);
}

void ScenePainter::paint(QPainter& painter, const QRegion& area, const QPalette& palette) const
{
    const qreal ratio = painter.device()->devicePixelRatioF();
    painter.save();
    // The background rectangle by rectangle, each a plain copy of pixels.
    for (const QRect& rect : area) {
        painter.setClipRect(rect);
        paintBackground(painter, rect, palette, ratio);
    }
    // Then, from the bottom of the stack up, each element that reaches the area, drawn only where it meets the
    // area: a rectangle or two, each clipped to plainly (a clip of many rectangles would send pictures down the
    // painter's slow, threaded path).
    for (int place = m_scene.size() - 1; place >= 0; --place) {
        const scene::ElementId element{place};
        if (!m_scene.visible(element)) {
            continue;
        }
        for (const QRect& part : area.intersected(damageRect(element))) {
            painter.setClipRect(part);
            paintElement(painter, element, palette, ratio);
        }
    }
    painter.restore();
}

void ScenePainter::paintElement(QPainter& painter, scene::ElementId element, const QPalette& palette, qreal ratio) const
{
    const scene::ElementDesign& design = m_scene.design(element);
    switch (design.kind) {
    case scene::ElementKind::Line:
        paintLine(painter, design);
        break;
    case scene::ElementKind::Image:
        paintImage(painter, design, ratio);
        break;
    case scene::ElementKind::Label:
        paintLabel(painter, element, palette);
        break;
    }
}

void ScenePainter::prepareText(qreal devicePixelRatio) const
{
    const QString written = LabelFonts::kFigures;
    std::set<std::pair<double, bool>> done; // point size and weight: the fonts already prepared
    for (int place = 0; place < m_scene.size(); ++place) {
        const scene::ElementDesign& design = m_scene.design(scene::ElementId{place});
        if (design.kind != scene::ElementKind::Label || !done.emplace(design.font.pointSize, design.font.bold).second) {
            continue;
        }
        const QFont font = labelFont(design.font);
        m_fonts.prepare(font);
        const QSize size = QFontMetrics(font).boundingRect(written).size();
        QImage scratch(PictureCache::deviceSize(size, devicePixelRatio), QImage::Format_ARGB32_Premultiplied);
        scratch.setDevicePixelRatio(devicePixelRatio);
        scratch.fill(Qt::transparent);
        QPainter painter(&scratch);
        painter.setFont(font);
        painter.drawText(QRect(QPoint(), size), Qt::AlignLeft | Qt::AlignTop, written);
    }
}

void ScenePainter::paintBackground(QPainter& painter, const QRect& area, const QPalette& palette, qreal ratio) const
{
    const std::string_view background = m_scene.form().picture;
    const QRect picture(QPoint(0, 0), art::Catalogue::size(background));
    const QImage& image = m_pictures.picture(background, picture.size(), ratio);
    // The button face shows only where the picture does not reach.
    const QRegion bare = image.isNull() ? QRegion(area) : QRegion(area).subtracted(picture);
    for (const QRect& rect : bare) {
        painter.fillRect(rect, palette.color(QPalette::Active, QPalette::Button));
    }
    drawPicture(painter, picture, image);
}

void ScenePainter::drawPicture(QPainter& painter, const QRect& target, const QImage& image)
{
    if (image.isNull()) {
        return;
    }
    // A copy with exactly the target's device pixels is drawn pixel for pixel; only the background at an odd screen
    // ratio comes larger, and is scaled smoothly.
    const bool exact = image.size() == PictureCache::deviceSize(target.size(), painter.device()->devicePixelRatioF());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !exact);
    painter.drawImage(QRectF(target), image, QRectF(image.rect()));
}

void ScenePainter::paintLine(QPainter& painter, const scene::ElementDesign& design)
{
    const scene::Rgb& rgb = design.borderColor;
    QPen pen(QColor(rgb.red, rgb.green, rgb.blue));
    pen.setWidth(design.borderWidth);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(pixelPoint(design.ends.x1, design.ends.y1), pixelPoint(design.ends.x2, design.ends.y2));
}

void ScenePainter::paintImage(QPainter& painter, const scene::ElementDesign& design, qreal ratio) const
{
    const QRect target = pixelRect(design.rect);
    drawPicture(painter, target, m_pictures.picture(design.picture, target.size(), ratio));
}

void ScenePainter::paintLabel(QPainter& painter, scene::ElementId element, const QPalette& palette) const
{
    const std::string caption = m_scene.caption(element);
    if (caption.empty()) {
        return;
    }
    const scene::ElementDesign& design = m_scene.design(element);
    QColor color;
    if (!m_scene.enabled(element)) {
        color = greyedText(palette, design.foreColor.isButtonText ? QPalette::ButtonText : QPalette::WindowText);
    } else if (design.foreColor.isButtonText) {
        color = palette.color(QPalette::Active, QPalette::ButtonText);
    } else {
        color = QColor(design.foreColor.rgb.red, design.foreColor.rgb.green, design.foreColor.rgb.blue);
    }
    painter.setPen(color);
    const QRect box = pixelRect(design.rect);
    const QString text = QString::fromUtf8(caption);
    painter.setFont(m_fonts.fitted(labelFont(design.font), text, box.size(), caption == design.caption));
    painter.drawText(box, static_cast<int>(textAlignment(design.alignment) | Qt::AlignTop) | Qt::TextSingleLine, text);
}

} // namespace host

#include "host/ScenePainter.h"

#include "art/Catalogue.h"
#include "host/Geometry.h"
#include "host/PictureCache.h"
#include "scene/Scene.h"

#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QString>

#include <cmath>

namespace host {

namespace {

constexpr double kPixelsPerPoint = 96.0 / 72.0;
constexpr int kDamageMargin = 2; // pixels around an element that antialiasing may touch
constexpr std::string_view kBackground = "sfondo";
// The platform's greyed text is meant for a light grey button face; on the bright sand it would all but vanish, so
// it is darkened to a mid grey that still reads as "not now" yet stays legible.
constexpr int kGreyedDarkening = 150; // percent, as QColor::darker takes it

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

Qt::Alignment alignmentOf(scene::Alignment alignment)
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

QRect linePixels(const scene::ElementSpec& spec)
{
    return QRect(pixelPoint(spec.ends.x1, spec.ends.y1), pixelPoint(spec.ends.x2, spec.ends.y2)).normalized();
}

} // namespace

ScenePainter::ScenePainter(const scene::Scene& scene, PictureCache& pictures) : m_scene(scene), m_pictures(pictures) {}

QColor ScenePainter::greyedText(const QPalette& palette, QPalette::ColorRole role)
{
    return palette.color(QPalette::Disabled, role).darker(kGreyedDarkening);
}

QFont ScenePainter::labelFont(const scene::FontSpec& font)
{
    QFont result(text(font.face));
    result.setPixelSize(static_cast<int>(std::lround(font.pointSize * kPixelsPerPoint)));
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    result.setStrikeOut(font.strikeout);
    return result;
}

QRect ScenePainter::damageRect(scene::ElementId element) const
{
    const scene::ElementSpec& spec = m_scene.spec(element);
    const QRect pixels = spec.kind == scene::ElementKind::Line ? linePixels(spec) : pixelRect(spec.rect);
    const int margin = spec.kind == scene::ElementKind::Line ? spec.borderWidth + kDamageMargin : kDamageMargin;
    return pixels.adjusted(-margin, -margin, margin, margin);
}

void ScenePainter::paint(QPainter& painter, const QRect& area, const QPalette& palette) const
{
    const qreal ratio = painter.device()->devicePixelRatioF();
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    paintBackground(painter, area, palette, ratio);
    for (int place = m_scene.size() - 1; place >= 0; --place) {
        const scene::ElementId element{place};
        if (!m_scene.visible(element) || !damageRect(element).intersects(area)) {
            continue;
        }
        const scene::ElementSpec& spec = m_scene.spec(element);
        switch (spec.kind) {
        case scene::ElementKind::Line:
            paintLine(painter, spec);
            break;
        case scene::ElementKind::Image:
            paintImage(painter, spec, ratio);
            break;
        case scene::ElementKind::Label:
            paintLabel(painter, element, palette);
            break;
        }
    }
    painter.restore();
}

void ScenePainter::paintBackground(QPainter& painter, const QRect& area, const QPalette& palette, qreal ratio) const
{
    painter.fillRect(area, palette.color(QPalette::Active, QPalette::Button));
    const QSize size = art::Catalogue::size(kBackground);
    painter.drawPixmap(QRect(QPoint(0, 0), size), m_pictures.picture(kBackground, size, ratio));
}

void ScenePainter::paintLine(QPainter& painter, const scene::ElementSpec& spec)
{
    const scene::Rgb& rgb = spec.borderColor;
    QPen pen(QColor(rgb.red, rgb.green, rgb.blue));
    pen.setWidth(spec.borderWidth);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(pixelPoint(spec.ends.x1, spec.ends.y1), pixelPoint(spec.ends.x2, spec.ends.y2));
}

void ScenePainter::paintImage(QPainter& painter, const scene::ElementSpec& spec, qreal ratio) const
{
    const QRect target = pixelRect(spec.rect);
    painter.drawPixmap(target, m_pictures.picture(spec.picture, target.size(), ratio));
}

void ScenePainter::paintLabel(QPainter& painter, scene::ElementId element, const QPalette& palette) const
{
    const std::string caption = m_scene.caption(element);
    if (caption.empty()) {
        return;
    }
    const scene::ElementSpec& spec = m_scene.spec(element);
    QColor color;
    if (!m_scene.enabled(element)) {
        color = greyedText(palette, spec.foreColor.isButtonText ? QPalette::ButtonText : QPalette::WindowText);
    } else if (spec.foreColor.isButtonText) {
        color = palette.color(QPalette::Active, QPalette::ButtonText);
    } else {
        color = QColor(spec.foreColor.rgb.red, spec.foreColor.rgb.green, spec.foreColor.rgb.blue);
    }
    painter.setPen(color);
    painter.setFont(labelFont(spec.font));
    painter.drawText(pixelRect(spec.rect),
                     static_cast<int>(alignmentOf(spec.alignment) | Qt::AlignTop) | Qt::TextSingleLine, text(caption));
}

} // namespace host

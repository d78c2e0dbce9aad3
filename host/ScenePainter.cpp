#include "host/ScenePainter.h"

#include "host/Geometry.h"
#include "host/PictureCache.h"
#include "scene/DrawStep.h"
#include "scene/Scene.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QString>

#include <set>
#include <utility>
#include <variant>

namespace host {

namespace {

// The platform's greyed text is meant for a light grey button face; on the bright sand it would all but vanish, so
// it is darkened to a mid grey that still reads as "not now" yet stays legible.
constexpr int kGreyedDarkening = 150; // percent, as QColor::darker takes it

void drawImage(QPainter& painter, const QRect& target, const QImage& image)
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

} // namespace

ScenePainter::ScenePainter(PictureCache& pictures) : m_pictures(pictures) {}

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

void ScenePainter::paint(QPainter& painter, std::span<const scene::DrawStep> steps, const QPalette& palette) const
{
    const qreal ratio = painter.device()->devicePixelRatioF();
    painter.save();
    for (const scene::DrawStep& step : steps) {
        // Each step clipped to one plain rectangle: a clip of many rectangles would send pictures down the painter's
        // slow, threaded path.
        painter.setClipRect(toQRect(step.clip));
        execute(painter, step, palette, ratio);
    }
    painter.restore();
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): the steps draw through members, from a generic lambda
void ScenePainter::execute(QPainter& painter, const scene::DrawStep& step, const QPalette& palette, qreal ratio) const
{
    std::visit(
        [&](const auto& what) {
            using What = std::decay_t<decltype(what)>;
            if constexpr (std::is_same_v<What, scene::FaceFill>) {
                fill(painter, what, palette);
            } else if constexpr (std::is_same_v<What, scene::PictureDraw>) {
                draw(painter, what, ratio);
            } else if constexpr (std::is_same_v<What, scene::LineDraw>) {
                draw(painter, what);
            } else if constexpr (std::is_same_v<What, scene::SolidFill>) {
                fill(painter, what);
            } else {
                draw(painter, what, palette);
            }
        },
        step.what);
}

void ScenePainter::fill(QPainter& painter, const scene::FaceFill& face, const QPalette& palette)
{
    painter.fillRect(toQRect(face.area), palette.color(QPalette::Active, QPalette::Button));
}

void ScenePainter::fill(QPainter& painter, const scene::SolidFill& solid)
{
    painter.fillRect(toQRect(solid.area), QColor(solid.color.red, solid.color.green, solid.color.blue));
}

void ScenePainter::draw(QPainter& painter, const scene::PictureDraw& picture, qreal ratio) const
{
    const QRect target = toQRect(picture.target);
    drawImage(painter, target, m_pictures.picture(picture.picture, target.size(), picture.copyScale, ratio));
}

void ScenePainter::draw(QPainter& painter, const scene::LineDraw& line)
{
    QPen pen(QColor(line.color.red, line.color.green, line.color.blue));
    pen.setWidth(line.width);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(toQPoint(line.from), toQPoint(line.to));
}

void ScenePainter::draw(QPainter& painter, const scene::TextDraw& text, const QPalette& palette) const
{
    QColor color;
    if (text.greyed) {
        color = greyedText(palette, text.color.isButtonText ? QPalette::ButtonText : QPalette::WindowText);
    } else if (text.color.isButtonText) {
        color = palette.color(QPalette::Active, QPalette::ButtonText);
    } else {
        color = QColor(text.color.rgb.red, text.color.rgb.green, text.color.rgb.blue);
    }
    painter.setPen(color);
    const QRect box = toQRect(text.box);
    const QString caption = QString::fromUtf8(text.text);
    painter.setFont(m_fonts.fitted(LabelFonts::font(text.font), caption, box.size(), text.designCaption));
    painter.drawText(box, static_cast<int>(textAlignment(text.alignment) | Qt::AlignTop) | Qt::TextSingleLine, caption);
}

void ScenePainter::prepareText(const scene::Scene& scene, qreal devicePixelRatio) const
{
    const QString written = LabelFonts::kFigures;
    std::set<std::pair<double, bool>> done; // point size and weight: the fonts already prepared
    for (int place = 0; place < scene.size(); ++place) {
        const scene::ElementDesign& design = scene.design(scene::ElementId{place});
        if (design.kind != scene::ElementKind::Label || !done.emplace(design.font.pointSize, design.font.bold).second) {
            continue;
        }
        const QFont font = LabelFonts::designFont(design.font);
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

} // namespace host

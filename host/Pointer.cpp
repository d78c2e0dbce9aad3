#include "host/Pointer.h"

#include "art/Catalogue.h"
#include "scene/PointerRules.h"
#include "scene/Scene.h"

#include <QGuiApplication>
#include <QPixmap>

namespace host {

QCursor Pointer::cursorFrom(std::string_view picture, qreal devicePixelRatio, HotspotUnits units)
{
    const int scale = scene::PointerRules::cursorScale(devicePixelRatio);
    const QPoint hotspot = art::Catalogue::cursorHotspot();
    QPixmap copy = QPixmap::fromImage(art::Catalogue::builtIn(picture, art::Catalogue::size(picture), scale));
    copy.setDevicePixelRatio(scale);
    const QPoint spot = units == HotspotUnits::ImagePixels ? hotspot * scale : hotspot;
    return QCursor(copy, spot.x(), spot.y());
}

HotspotUnits Pointer::platformHotspotUnits()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") ? HotspotUnits::ImagePixels : HotspotUnits::Logical;
}

QString Pointer::toolTip(const scene::Scene& scene, std::optional<scene::ElementId> hit)
{
    return QString::fromUtf8(scene::PointerRules::toolTip(scene, hit));
}

QCursor Pointer::cursorFor(const scene::Scene& scene, std::optional<scene::ElementId> hit, qreal devicePixelRatio)
{
    const std::string_view picture = scene::PointerRules::cursorPicture(scene, hit);
    if (picture.empty()) {
        return {Qt::CrossCursor};
    }
    if (!m_cursor.has_value() || m_cursorPicture != picture || m_cursorRatio != devicePixelRatio) {
        m_cursor = cursorFrom(picture, devicePixelRatio, platformHotspotUnits());
        m_cursorPicture = std::string(picture);
        m_cursorRatio = devicePixelRatio;
    }
    return *m_cursor;
}

} // namespace host

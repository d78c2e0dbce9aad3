/*
 * Turns cursor pictures into Qt cursors, keeping the last one made so that repeated asks for the
 * same picture and scale reuse it.
 */
#include "host/Pointer.h"

#include "art/Catalogue.h"

#include <QGuiApplication>
#include <QPixmap>

namespace host {

QCursor Pointer::cursorFrom(std::string_view picture, int copyScale, HotspotUnits units)
{
    const QPoint hotspot = art::Catalogue::cursorHotspot();
    QPixmap copy = QPixmap::fromImage(art::Catalogue::builtIn(picture, art::Catalogue::size(picture), copyScale));
    copy.setDevicePixelRatio(copyScale);
    // On xcb the hotspot goes in the image's own pixels: a catalogue hotspot of (3, 4) at copy
    // scale 2 becomes (6, 8).
    const QPoint spot = units == HotspotUnits::ImagePixels ? hotspot * copyScale : hotspot;
    return QCursor(copy, spot.x(), spot.y());
}

HotspotUnits Pointer::platformHotspotUnits()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") ? HotspotUnits::ImagePixels : HotspotUnits::Logical;
}

QCursor Pointer::cursor(std::string_view picture, int copyScale)
{
    if (picture.empty()) {
        return {Qt::CrossCursor};
    }
    // Only one cursor is kept: a new picture or scale replaces it.
    if (!m_cursor.has_value() || m_cursorPicture != picture || m_copyScale != copyScale) {
        m_cursor = cursorFrom(picture, copyScale, platformHotspotUnits());
        m_cursorPicture = std::string(picture);
        m_copyScale = copyScale;
    }
    return *m_cursor;
}

} // namespace host

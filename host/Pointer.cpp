#include "host/Pointer.h"

#include "art/Catalogue.h"
#include "scene/Scene.h"

#include <QGuiApplication>
#include <QPixmap>

namespace host {

namespace {

constexpr std::string_view kHand = "manina";
constexpr qreal kHighDensityRatio = 1.5; // from here on the 2x hand is sharper than the 1x one scaled
constexpr int kHighDensityScale = 2;

} // namespace

QCursor Pointer::handCursor(qreal devicePixelRatio, HotspotUnits units)
{
    const QPoint hotspot = art::Catalogue::cursorHotspot();
    const QSize size = art::Catalogue::size(kHand);
    if (devicePixelRatio < kHighDensityRatio) {
        return QCursor(QPixmap::fromImage(art::Catalogue::builtIn(kHand, size, 1)), hotspot.x(), hotspot.y());
    }
    QPixmap sharp = QPixmap::fromImage(art::Catalogue::builtIn(kHand, size, kHighDensityScale));
    sharp.setDevicePixelRatio(kHighDensityScale);
    const QPoint spot = units == HotspotUnits::ImagePixels ? hotspot * kHighDensityScale : hotspot;
    return QCursor(sharp, spot.x(), spot.y());
}

HotspotUnits Pointer::platformHotspotUnits()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") ? HotspotUnits::ImagePixels : HotspotUnits::Logical;
}

bool Pointer::showsHand(const scene::Scene& scene, std::optional<scene::ElementId> hit)
{
    return hit.has_value() && scene.enabled(*hit) && scene.design(*hit).pointer == scene::MousePointer::Custom;
}

QString Pointer::toolTip(const scene::Scene& scene, std::optional<scene::ElementId> hit)
{
    if (!hit.has_value() || !scene.enabled(*hit)) {
        return {};
    }
    const scene::ElementDesign& design = scene.design(*hit);
    return design.kind == scene::ElementKind::Image ? QString::fromUtf8(design.toolTip) : QString();
}

QCursor Pointer::cursorFor(const scene::Scene& scene, std::optional<scene::ElementId> hit, qreal devicePixelRatio)
{
    if (!showsHand(scene, hit)) {
        return {Qt::CrossCursor};
    }
    if (!m_hand.has_value() || m_handRatio != devicePixelRatio) {
        m_hand = handCursor(devicePixelRatio, platformHotspotUnits());
        m_handRatio = devicePixelRatio;
    }
    return *m_hand;
}

} // namespace host

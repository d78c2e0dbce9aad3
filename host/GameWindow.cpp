#include "host/GameWindow.h"

#include "art/Catalogue.h"
#include "host/Game.h"
#include "host/Geometry.h"
#include "scene/HitTest.h"
#include "scene/LayoutTable.h"
#include "scene/Scene.h"

#include <QCloseEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QString>
#include <QToolTip>

namespace host {

namespace {

// A sizable top-level window with a title bar, its control menu, minimize, maximize and close.
constexpr Qt::WindowFlags kFrame = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;

// The pixel under the pointer. The widget's own position is rounded to whole pixels by the toolkit, which at
// fractional and double densities moves a pointer in the right or lower half of a pixel onto the next one; the
// window's position keeps the fraction, and this window is its own top level.
QPoint pointerPixel(const QMouseEvent& event)
{
    return pixelUnder(event.scenePosition());
}

} // namespace

GameWindow::GameWindow(Game& game, const PictureSource& pictures, QWidget* parent)
    : QWidget(parent, kFrame),
      m_game(game),
      m_pictures(pictures),
      m_painter(game.scene(), m_pictures)
{
    setWindowTitle(QString::fromUtf8(game.scene().form().caption));
    setWindowIcon(art::Catalogue::icon());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    resize(designSize());
    setCursor(Qt::CrossCursor);
    connect(&game.lifetime(), &Lifetime::ending, this, &QWidget::hide);
    m_textPreparation.setSingleShot(true);
    connect(&m_textPreparation, &QTimer::timeout, this, [this] { m_painter.prepareText(devicePixelRatioF()); });
    m_pictureFailure.setSingleShot(true);
    connect(&m_pictureFailure, &QTimer::timeout, this, &GameWindow::endIfPicturesFailed);
}

QSize GameWindow::designSize()
{
    const scene::FormDesign& form = scene::layoutForm();
    return {scene::toPixels(form.clientWidth), scene::toPixels(form.clientHeight)};
}

std::optional<scene::ElementId> GameWindow::elementAt(QPoint position) const
{
    // The scene goes on beyond a window made small, but what lies there is out of the player's sight and reach:
    // a button held down sends the window presses and releases from anywhere on the screen.
    if (!rect().contains(position)) {
        return std::nullopt;
    }
    return scene::hitTest(m_game.scene(), scene::PixelPoint{position.x(), position.y()});
}

bool GameWindow::inputBlocked() const
{
    return m_game.ended();
}

bool GameWindow::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        if (!inputBlocked()) {
            showToolTip(*static_cast<QHelpEvent*>(event)); // NOLINT(*-static-cast-downcast): the type says so
        }
        return true;
    }
    return QWidget::event(event);
}

void GameWindow::showToolTip(const QHelpEvent& help)
{
    const std::optional<scene::ElementId> hit = elementAt(help.pos());
    const QString text = Pointer::toolTip(m_game.scene(), hit);
    if (text.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    // The tip goes when the pointer leaves the element's rectangle (or another element covers that spot).
    QToolTip::showText(help.globalPos(), text, this, pixelRect(m_game.scene().design(*hit).rect));
}

bool GameWindow::preparePictures()
{
    if (!m_pictures.prepare(m_game.scene(), devicePixelRatioF())) {
        endIfPicturesFailed();
    }
    return !m_game.ended();
}

void GameWindow::endIfPicturesFailed()
{
    if (!m_pictures.failures().isEmpty()) {
        m_game.fail(QStringLiteral("these pictures cannot be made ready for the screen: %1")
                        .arg(m_pictures.failures().join(QStringLiteral(", "))));
    }
}

void GameWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The damaged rectangles alone: together they may span much of the window while covering little of it.
    m_painter.paint(painter, event->region(), palette());
    if (!m_textPrepared) {
        // Right after the first frame, while the child has yet to click.
        m_textPrepared = true;
        m_textPreparation.start();
    }
    if (!m_pictures.failures().isEmpty()) {
        // A new screen ratio needed a picture that could not be made: end once this paint is over.
        m_pictureFailure.start();
    }
}

void GameWindow::mousePressEvent(QMouseEvent* event)
{
    QToolTip::hideText();
    if (inputBlocked() || event->button() != Qt::LeftButton) {
        return;
    }
    m_click.press(elementAt(pointerPixel(*event)));
}

void GameWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (inputBlocked() || event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint position = pointerPixel(*event);
    const std::optional<scene::ElementId> clicked = m_click.release(elementAt(position));
    if (!clicked.has_value()) {
        return;
    }
    m_game.click(*clicked);
    if (inputBlocked()) {
        return;
    }
    repaintChanged();
    hover(position);
}

void GameWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The toolkit reports the second press of a double click in place of its press. It is a press like any other:
    // after the first click the element under the pointer is disabled or has no handler, unless the pointer came
    // down on a neighbouring element within the double-click distance, which then takes its own click.
    mousePressEvent(event);
}

void GameWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (!inputBlocked()) {
        hover(pointerPixel(*event));
    }
}

void GameWindow::leaveEvent(QEvent* event)
{
    m_hovered.reset();
    QToolTip::hideText();
    QWidget::leaveEvent(event);
}

void GameWindow::wheelEvent(QWheelEvent* event)
{
    event->accept();
}

void GameWindow::keyPressEvent(QKeyEvent* event)
{
    event->accept();
}

void GameWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    m_game.close();
}

void GameWindow::hover(QPoint position)
{
    const std::optional<scene::ElementId> hit = elementAt(position);
    if (hit != m_hovered) {
        m_hovered = hit;
        QToolTip::hideText();
    }
    setCursor(m_pointer.cursorFor(m_game.scene(), hit, devicePixelRatioF()));
}

void GameWindow::repaintChanged()
{
    update(m_painter.damage(m_game.takeChanged()));
}

} // namespace host

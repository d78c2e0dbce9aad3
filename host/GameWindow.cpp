#include "host/GameWindow.h"

#include "art/Catalogue.h"
#include "host/Geometry.h"
#include "host/Lifetime.h"
#include "host/WindowAccessible.h"
#include "logic/SeededRandom.h"
#include "logic/SystemClock.h"
#include "scene/DrawStep.h"
#include "scene/Scene.h"

#include <QCloseEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include <utility>
#include <vector>

namespace host {

namespace {

// A sizable top-level window with a title bar, its control menu, minimize, maximize and close.
constexpr Qt::WindowFlags kFrame = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;

// The pixel under the pointer. The widget's own position is rounded to whole pixels by Qt, which at fractional and
// double densities moves a pointer in the right or lower half of a pixel onto the next one; the window's position
// keeps the fraction, and this window is its own top level.
scene::PixelPoint pointerPixel(const QMouseEvent& event)
{
    const QPoint pixel = pixelUnder(event.scenePosition());
    return {pixel.x(), pixel.y()};
}

// Qt's region as it holds it: rectangles that never overlap.
std::vector<scene::PixelRect> rectsOf(const QRegion& area)
{
    std::vector<scene::PixelRect> rects;
    for (const QRect& rect : area) {
        rects.push_back({rect.x(), rect.y(), rect.width(), rect.height()});
    }
    return rects;
}

// The keys as the game knows them; keys held with Ctrl, Alt or Meta are the desktop's own.
logic::Key gameKey(const QKeyEvent& event)
{
    if ((event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != Qt::NoModifier) {
        return logic::Key::Other;
    }
    switch (event.key()) {
    case Qt::Key_Tab:
        return event.modifiers().testFlag(Qt::ShiftModifier) ? logic::Key::BackTab : logic::Key::Tab;
    case Qt::Key_Backtab:
        return logic::Key::BackTab;
    case Qt::Key_Left:
        return logic::Key::Left;
    case Qt::Key_Right:
        return logic::Key::Right;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return logic::Key::Enter;
    case Qt::Key_Space:
        return logic::Key::Space;
    default:
        return logic::Key::Other;
    }
}

} // namespace

GameWindow::GameWindow(Lifetime& lifetime, scene::Scene scene, std::unique_ptr<logic::RandomSource> random,
                       std::unique_ptr<logic::Clock> clock, const PictureSource& pictures, QWidget* parent)
    : QWidget(parent, kFrame),
      m_lifetime(lifetime),
      m_pictures(pictures),
      m_session(std::move(scene), std::move(random), std::move(clock), m_sizes, *this),
      m_painter(m_pictures)
{
    WindowAccessible::install();
    setWindowIcon(art::Catalogue::icon());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    const scene::PixelSize client = m_session.clientSize();
    resize(client.width, client.height);
    setCursor(Qt::CrossCursor);
    connect(&lifetime, &Lifetime::ending, this, &QWidget::hide);
    m_textPreparation.setSingleShot(true);
    connect(&m_textPreparation, &QTimer::timeout, this,
            [this] { m_painter.prepareText(m_session.game().scene(), devicePixelRatioF()); });
    m_pictureFailure.setSingleShot(true);
    connect(&m_pictureFailure, &QTimer::timeout, this, &GameWindow::endIfPicturesFailed);
}

std::unique_ptr<GameWindow> GameWindow::withSystemSources(Lifetime& lifetime)
{
    return std::make_unique<GameWindow>(lifetime, scene::Scene::fromLayout(), std::make_unique<logic::SeededRandom>(),
                                        std::make_unique<logic::SystemClock>());
}

std::optional<scene::ElementId> GameWindow::elementAt(QPoint position) const
{
    return m_session.elementAt({position.x(), position.y()});
}

bool GameWindow::preparePictures()
{
    if (!m_pictures.prepare(m_session.game().scene(), devicePixelRatioF())) {
        endIfPicturesFailed();
    }
    return !m_session.game().ended();
}

void GameWindow::endIfPicturesFailed()
{
    if (!m_pictures.failures().isEmpty()) {
        m_session.fail(QStringLiteral("these pictures cannot be made ready for the screen: %1")
                           .arg(m_pictures.failures().join(QStringLiteral(", ")))
                           .toStdString());
    }
}

void GameWindow::followScreenRatio()
{
    m_session.setScreenRatio(devicePixelRatioF());
}

// ---- Qt's events, handed to the session ----

bool GameWindow::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        showToolTip(*static_cast<QHelpEvent*>(event)); // NOLINT(*-static-cast-downcast): the type says so
        return true;
    }
    return QWidget::event(event);
}

void GameWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The damaged rectangles alone: together they may span much of the window while covering little of it.
    m_painter.paint(painter, m_session.paint(rectsOf(event->region()), devicePixelRatioF()), palette());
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

void GameWindow::resizeEvent(QResizeEvent* event)
{
    m_session.setShownSize({width(), height()});
    QWidget::resizeEvent(event);
}

void GameWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_session.press(pointerPixel(*event));
    } else {
        // Any button sends the tooltip away; only the left one counts for clicks.
        QToolTip::hideText();
    }
}

void GameWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        followScreenRatio();
        m_session.release(pointerPixel(*event));
    }
}

void GameWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt reports the second press of a double click in place of its press. It is a press like any other: after the
    // first click the element under the pointer is disabled or has no handler, unless the pointer came down on a
    // neighbouring element within the double-click distance, which then takes its own click.
    mousePressEvent(event);
}

void GameWindow::mouseMoveEvent(QMouseEvent* event)
{
    followScreenRatio();
    m_session.move(pointerPixel(*event));
}

void GameWindow::leaveEvent(QEvent* event)
{
    m_session.leave();
    QWidget::leaveEvent(event);
}

void GameWindow::wheelEvent(QWheelEvent* event)
{
    event->accept();
}

void GameWindow::keyPressEvent(QKeyEvent* event)
{
    // Keys the game gives no meaning to do nothing: none of them ends the game or closes the window.
    static_cast<void>(m_session.key(gameKey(*event)));
    event->accept();
}

bool GameWindow::focusNextPrevChild(bool /*next*/)
{
    // Tab and Shift+Tab move the game's own focus, among its elements.
    return false;
}

void GameWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    m_session.close();
}

void GameWindow::showToolTip(const QHelpEvent& help)
{
    if (m_toolTip.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    // The tip goes when the pointer leaves the element's rectangle (or another element covers that spot).
    QToolTip::showText(help.globalPos(), m_toolTip, this, m_toolTipOver);
}

// ---- What the session asks of the window ----

void GameWindow::showTitle(std::string_view title)
{
    setWindowTitle(QString::fromUtf8(title));
}

void GameWindow::damage(const scene::PixelRegion& area)
{
    QRegion region;
    for (const scene::PixelRect& rect : area.rects()) {
        region += toQRect(rect);
    }
    update(region);
}

void GameWindow::showCursor(std::string_view picture, int copyScale)
{
    setCursor(m_pointer.cursor(picture, copyScale));
}

void GameWindow::pointToolTip(std::string_view tip, const scene::PixelRect& over)
{
    m_toolTip = QString::fromUtf8(tip);
    m_toolTipOver = toQRect(over);
    QToolTip::hideText();
}

void GameWindow::moveFocus(std::optional<scene::ElementId> element)
{
    if (element.has_value() && hasFocus()) {
        WindowAccessible::tellFocus(this, *element);
    }
}

void GameWindow::updateButtons()
{
    WindowAccessible::tellButtonStates(this);
}

void GameWindow::announce(std::string_view text)
{
    m_announcement = QString::fromUtf8(text);
    WindowAccessible::tellNews(this);
}

void GameWindow::played()
{
    m_lifetime.played();
}

void GameWindow::failed(std::string_view message)
{
    m_lifetime.failed(message);
}

} // namespace host

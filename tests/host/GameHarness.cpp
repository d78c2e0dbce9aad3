/*
 * Builds a game window over the layout's scene, with a scripted generator and a fixed clock, and
 * drives it with synthetic mouse input sent straight to the window. Elements are found by name, or
 * by name and index, through the game's scene. Positions come from each element's layout
 * rectangle, converted from twips to logical pixels.
 */
#include "GameHarness.h"

#include "ElementNames.h"
#include "FixedClock.h"
#include "host/Geometry.h"

#include <QMouseEvent>
#include <QTest>

namespace hosttest {

GameHarness::GameHarness(Start start, const host::PictureSource& pictures)
{
    auto random = std::make_unique<testsupport::ScriptedRandom>();
    // The pointer is taken before the unique_ptr moves into the window, which then owns the
    // generator; m_random stays valid only while m_window lives.
    m_random = random.get();
    m_window = std::make_unique<host::GameWindow>(m_lifetime, scene::Scene::fromLayout(), std::move(random),
                                                  std::make_unique<testsupport::FixedClock>(), pictures);
    // With Start::Later the load event is not raised and the window is not shown, leaving the
    // caller to start the game itself.
    if (start == Start::Later) {
        return;
    }
    m_window->session().start();
    m_window->show();
    // Waits until the window is exposed so that clicks reach it; whether it became exposed is
    // ignored.
    static_cast<void>(QTest::qWaitForWindowExposed(m_window.get()));
}

scene::ElementId GameHarness::id(std::string_view name, int index) const
{
    // A negative index, the default -1, means a plain lookup by name.
    return index < 0 ? game().scene().find(name) : game().scene().find(name, index);
}

QPoint GameHarness::centreOf(std::string_view name, int index) const
{
    return host::qRectOf(game().scene().design(id(name, index)).rect).center();
}

QPoint GameHarness::pointIn(std::string_view name, int dxTwips, int dyTwips) const
{
    const scene::TwipRect& rect = game().scene().design(id(name)).rect;
    // The offset is added in twips before converting, so rounding happens once.
    return hosttest::pointOfTwips(rect.left + dxTwips, rect.top + dyTwips);
}

void GameHarness::click(QPoint position)
{
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, position);
}

void GameHarness::clickNumber(int k)
{
    click(testsupport::numberLabel(k));
}

void GameHarness::doubleClick(QPoint position)
{
    QTest::mousePress(m_window.get(), Qt::LeftButton, {}, position);
    QTest::mouseRelease(m_window.get(), Qt::LeftButton, {}, position);
    // The second press is sent directly as a MouseButtonDblClick event, with its global position
    // mapped from the window position.
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(position), QPointF(m_window->mapToGlobal(position)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_window.get(), &second);
    QTest::mouseRelease(m_window.get(), Qt::LeftButton, {}, position);
}

void GameHarness::hover(QPoint position)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(position), QPointF(m_window->mapToGlobal(position)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_window.get(), &move);
}

bool GameHarness::visible(std::string_view name, int index) const
{
    return game().scene().visible(id(name, index));
}

bool GameHarness::enabled(std::string_view name, int index) const
{
    return game().scene().enabled(id(name, index));
}

std::string GameHarness::caption(std::string_view name) const
{
    return game().scene().caption(id(name));
}

} // namespace hosttest

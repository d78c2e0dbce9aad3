/*
 * Qt Test suite that drives the game's main window through a GameHarness and checks what the
 * player would see. Tests pose random draws, click elements by name or by pixel, then check
 * captions, visibility, enablement, cursor shape, tooltips, painted regions and the exit status.
 * The helpers above the class reach a game phase with scripted clicks, find points where two
 * elements overlap, and inject mouse events through Qt's window-system entry point so that Qt's
 * own double-click and grab handling runs. Most tests build a fresh harness, and data-driven tests
 * pair a _data slot with its test slot through QFETCH columns. Tests that end the game run it
 * through runEventLoop, runGuarded or runGame, which return the exit status.
 */
#include "ElementNames.h"
#include "EventCounter.h"
#include "EventLoop.h"
#include "GameHarness.h"

#include "art/Catalogue.h"
#include "host/CatalogueSizes.h"
#include "host/Geometry.h"
#include "host/Lifetime.h"
#include "host/MessageBoxReport.h"
#include "host/Pointer.h"
#include "host/Startup.h"
#include "scene/CopyScale.h"
#include "scene/PointerRules.h"
#include "scene/Scene.h"
#include "scene/SceneDrawing.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPixmap>
#include <QRegion>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <unistd.h>
#include <utility>

using hosttest::GameHarness;

namespace {

using hosttest::kGuardStatus;
using hosttest::runEventLoop;
using hosttest::runGuarded;

// Numbers run from 0 to this value inclusive, so loops over the indexed hunter and fish copies and
// the number labels visit 21 positions.
constexpr int kHighestNumber = 20;

// Expected window title, compared after UTF-8 decoding, so any non-ASCII bytes would have to match
// exactly.
const char* const kCaption = "T.BELVARDO - S. CORTULE       CONTALINO 1   Sottrazioni in riga sulla linea dei numeri";

// The phases the game passes through, reached by clicking.
enum class Phase { BeforeFirstRound, AwaitingAnswer, RightOutcome, WrongOutcome };

// Subtractions and answers that lead to each phase.
constexpr int kRoundN1 = 12;
constexpr int kRoundN2 = 8; // the fish on 4, far from the hunter on 12
// 12 - 8 = 4: the right answer used by reach() for RightOutcome, and the index of the visible fish
// copy in the cursor and tooltip rows.
constexpr int kRoundSomma = kRoundN1 - kRoundN2;
// Any value other than 4 makes the answer wrong; 9 is also a valid number label, so the click
// lands on an enabled element.
constexpr int kWrongAnswer = 9;

// Starts from a fresh harness and leaves the game in the requested phase; only one pair of draws
// is posed, so exactly one round can be started.
void reach(GameHarness& harness, Phase phase)
{
    // Before the first round nothing is clicked, so the harness stays in its state just after
    // loading.
    if (phase == Phase::BeforeFirstRound) {
        return;
    }
    // Queues the two draws the start click consumes, giving the round 12 - 8.
    harness.random().pose(kRoundN1, kRoundN2);
    // Starting the round is enough for AwaitingAnswer; the two outcome phases add one answer
    // click.
    harness.click("Image3");
    if (phase == Phase::RightOutcome) {
        harness.clickNumber(kRoundSomma);
    } else if (phase == Phase::WrongOutcome) {
        harness.clickNumber(kWrongAnswer);
    }
}

// A point inside a number label that lies over the exit picture (the number labels are higher in the stack).
QPoint numberOverExit(const GameHarness& harness, int k)
{
    // Rects are in twips from the scene design, the same units as the label rect, so the
    // arithmetic below mixes no units.
    const scene::TwipRect& exitRect = harness.game().scene().design(harness.id("Image9")).rect;
    const scene::TwipRect& numberRect = harness.game().scene().design(harness.id(testsupport::numberLabel(k))).rect;
    const int overlapTop = exitRect.top;
    const int overlapBottom = numberRect.bottom();
    // X is the label's middle; Y is the middle of the band from the exit's top to the label's
    // bottom. For example, an exit top at 100 and a label bottom at 300 give 200, which lies
    // inside both rects when the exit's top falls within the label's height.
    return hosttest::pointOfTwips(numberRect.left + numberRect.width / 2, (overlapTop + overlapBottom) / 2);
}

// A point on the bare background, away from every element.
QPoint bareBackground()
{
    // Fixed pixel that the cursor test checks with elementAt, which must return no element there.
    return {300, 120};
}

// Delivers a mouse event the way the window system does: at any position, between pixels or outside the window,
// with the buttons held and the time given; Qt itself decides what is a double click.
void systemMouse(host::GameWindow& window, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
                 QPointF position, int milliseconds)
{
    // Goes through the native window, not the widget, so positions are window coordinates and may
    // be fractional or outside the client area.
    QWindow* handle = window.windowHandle();
    // Hands the event to Qt's window-system entry point, so Qt's own double-click timing and
    // mouse-grab rules apply; the timestamp lets tests decide whether two clicks are close enough
    // to pair.
    qt_handleMouseEvent(handle, position, handle->mapToGlobal(position), held, button, type, Qt::NoModifier,
                        milliseconds);
    // Lets any follow-up events Qt posted while handling the input be delivered before the caller
    // checks the game's state.
    QCoreApplication::processEvents();
}

// A left click through the window system's path.
void systemClick(host::GameWindow& window, QPointF position, int milliseconds, Qt::MouseButtons alsoHeld = {})
{
    // The press reports the left button as held together with any buttons the caller already keeps
    // down.
    systemMouse(window, QEvent::MouseButtonPress, Qt::LeftButton, alsoHeld | Qt::LeftButton, position, milliseconds);
    // The release comes one millisecond later and reports only the other held buttons, because the
    // left button is up by then.
    systemMouse(window, QEvent::MouseButtonRelease, Qt::LeftButton, alsoHeld, position, milliseconds + 1);
}

// Records the regions the window paints, and tells of each paint.
class PaintRecorder final : public QObject {
public:
    // The callback is optional; when it is empty, painting is only recorded.
    explicit PaintRecorder(std::function<void()> onPaint = {}) : m_onPaint(std::move(onPaint)) {}

    // Installed as an event filter on the window, so it sees each paint event before the window
    // handles it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            // Accumulates the union of every region painted since the last clear, so several
            // partial repaints count together.
            m_painted += static_cast<QPaintEvent*>(event)->region();
            if (m_onPaint) {
                m_onPaint();
            }
        }
        // Returns the base result, which does not consume the event, so the window still paints
        // normally.
        return QObject::eventFilter(watched, event);
    }
    [[nodiscard]] const QRegion& painted() const { return m_painted; }
    // Tests clear after flushing pending paints, so only repaints caused by later actions stay
    // recorded.
    void clear() { m_painted = QRegion(); }

private:
    std::function<void()> m_onPaint;
    QRegion m_painted;
};

} // namespace

// Registration needed so QTest::addColumn can hold the enum values in data rows.
Q_DECLARE_METATYPE(Phase)
Q_DECLARE_METATYPE(host::HotspotUnits)

// The game's window as the player meets it: rounds played by clicking, the pointer, the tooltips and the end.
class GameWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensWithItsCaptionAtDesignSize();
    void firstFrameShowsTheStateAfterLoading();
    void playsRounds_data();
    void playsRounds();
    void countsSuccessiveRounds();
    void clickNeedsPressAndReleaseOverOneElement();
    void otherButtonsWheelAndKeysWithoutFocusDoNothing();
    void doubleClickStartsOneRound();
    void doubleClickOntoANeighbourTakesItsClick();
    void pointerBetweenPixelsCountsWhereItIs();
    void pointerOutsideTheWindowReachesNothing();
    void tapOnStartPictureStartsOneRound();
    void touchDragFromOneElementToAnotherClicksNothing();
    void clickOnDisabledNumberIsLost();
    void startPictureLiesOverNumberZero();
    void cursorShapes_data();
    void cursorShapes();
    void cursorFollowsTheStateAfterAClick();
    void handCursorPointsWithTheFingertip_data();
    void handCursorPointsWithTheFingertip();
    void toolTipTexts_data();
    void toolTipTexts();
    void toolTipEventShowsAndHides();
    void resizingMovesNothing();
    void repaintsOnlyWhatChanged();
    void exitClickEndsWithStatusZero();
    void closeButtonEndsWithStatusZero();
    void failingHandlerEndsWithReport();
    void pictureThatCannotBeMadeReadyEndsBeforeTheWindowShows();
    void failureReportShowsCriticalBoxAndOneLine();
};

// The size comes from design twips converted to pixels; a minimum size that differs from the
// maximum means the window can be resized.
void GameWindowTest::opensWithItsCaptionAtDesignSize()
{
    GameHarness harness;
    host::GameWindow& window = harness.window();
    QCOMPARE(window.windowTitle(), QString::fromUtf8(kCaption));
    QCOMPARE(window.size(), QSize(scene::toPixels(11880), scene::toPixels(8490)));
    QVERIFY(!window.isMaximized());
    QVERIFY(window.minimumSize() != window.maximumSize());
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    // Shown after the load event: the hunter on 20 alone, no fish, the numbers inert.
    for (int k = 0; k <= kHighestNumber; ++k) {
        // Only the hunter copy on the highest number is shown after loading.
        QCOMPARE(harness.visible("Image1", k), k == kHighestNumber);
        QVERIFY(!harness.visible("Image2", k));
    }
    // Label1 is the number 0; it stays disabled until a round starts, like the other numbers.
    QVERIFY(!harness.enabled("Label1"));
}

void GameWindowTest::firstFrameShowsTheStateAfterLoading()
{
    // Start::Later keeps the window from being shown, so runGame below produces the first frame.
    GameHarness harness(GameHarness::Start::Later);
    // -1 marks that no frame has been seen yet; the callback acts only on the first paint.
    int huntersInFirstFrame = -1;
    PaintRecorder firstFrame([&harness, &huntersInFirstFrame] {
        if (huntersInFirstFrame < 0) {
            huntersInFirstFrame = 0;
            for (int k = 0; k <= kHighestNumber; ++k) {
                huntersInFirstFrame += harness.visible("Image1", k) ? 1 : 0;
            }
            // Closing is queued rather than done inside the paint event, so runGame returns after
            // the frame completes.
            QTimer::singleShot(0, &harness.window(), &QWidget::close);
        }
    });
    harness.window().installEventFilter(&firstFrame);
    // runGuarded wraps the call; a normal close must give kStatusPlayed.
    const int status = runGuarded([&harness] { return host::runGame(harness.window()); });
    QCOMPARE(status, host::Lifetime::kStatusPlayed);
    // Exactly one hunter in the first frame means the load state was set before anything was
    // painted.
    QCOMPARE(huntersInFirstFrame, 1);
}

void GameWindowTest::playsRounds_data()
{
    QTest::addColumn<int>("n1");
    QTest::addColumn<int>("n2");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("right");
    // Row values are n1, n2 and the answer: 7 - 3 = 4 is right, while 12 - 5 = 7 answered with 3
    // is wrong.
    QTest::newRow("right answer") << 7 << 3 << 4 << true;
    QTest::newRow("wrong answer") << 12 << 5 << 3 << false;
    // Zero as a right answer (5 - 5) and as a wrong one (9 - 2 = 7) checks that 0 is handled like
    // other numbers.
    QTest::newRow("right answer 0") << 5 << 5 << 0 << true;
    QTest::newRow("wrong answer 0") << 9 << 2 << 0 << false;
    // 20 - 0 reaches the top of the number line, and 1 - 0 = 1 answers with the hunter's own
    // position, so the hunter does not move.
    QTest::newRow("right answer 20") << 20 << 0 << 20 << true;
    QTest::newRow("hunter stays on 1") << 1 << 0 << 1 << true;
}

void GameWindowTest::playsRounds()
{
    QFETCH(int, n1);
    QFETCH(int, n2);
    QFETCH(int, answer);
    QFETCH(bool, right);
    GameHarness harness;
    // The draws are posed before the click, because the start click consumes them.
    harness.random().pose(n1, n2);
    harness.click("Image3");

    // Label22 and Label24 show the two operands, and Label31 counts the rounds started.
    QCOMPARE(harness.caption("Label22"), std::to_string(n1));
    QCOMPARE(harness.caption("Label24"), std::to_string(n2));
    QCOMPARE(harness.caption("Label31"), "1");
    QVERIFY(harness.visible("Label23"));
    QVERIFY(!harness.enabled("Image3"));
    for (int k = 0; k <= kHighestNumber; ++k) {
        QCOMPARE(harness.visible("Image1", k), k == n1);
        // The hunter copy stands on n1 and the fish copy on n1 - n2; every number label is
        // enabled, and the start picture is disabled.
        QCOMPARE(harness.visible("Image2", k), k == n1 - n2);
        QVERIFY(harness.enabled(testsupport::numberLabel(k)));
    }

    harness.clickNumber(answer);
    for (int k = 0; k <= kHighestNumber; ++k) {
        // After the answer, the hunter moves to the chosen number and every number is disabled
        // again.
        QCOMPARE(harness.visible("Image1", k), k == answer);
        QVERIFY(!harness.enabled(testsupport::numberLabel(k)));
    }
    QCOMPARE(harness.caption("Label26"), std::to_string(answer)); // "0" too, after its sign
    // Image6 and Image7 show a right answer, and Image5 and Image8 show a wrong one; exactly one
    // of each pair is visible.
    QCOMPARE(harness.visible("Image6"), right);
    QCOMPARE(harness.visible("Image5"), !right);
    QCOMPARE(harness.visible("Image7"), right);
    QCOMPARE(harness.visible("Image8"), !right);
    // Label29 is the score, which stays empty until the first right answer.
    QCOMPARE(harness.caption("Label29"), right ? "1" : "");
    QVERIFY(harness.enabled("Image3"));

    // The round is closed: another number does nothing.
    const int other = answer == 0 ? 1 : 0;
    // Picks a number different from the answer (1 when the answer is 0, otherwise 0) and checks
    // that the disabled labels ignore it.
    harness.clickNumber(other);
    QVERIFY(harness.visible("Image1", answer));
    QVERIFY(!harness.visible("Image1", other));
    QVERIFY(harness.report().messages().isEmpty());
}

void GameWindowTest::countsSuccessiveRounds()
{
    GameHarness harness;
    // The three posed pairs are used in order by three start clicks: 7 - 3, 15 - 6 and 3 - 1.
    harness.random().pose(7, 3);
    harness.random().pose(15, 6);
    harness.random().pose(3, 1);
    harness.click("Image3");
    // Round one is answered right with 4; round two (15 - 6 = 9) is answered wrong with 2.
    harness.clickNumber(4);
    harness.click("Image3");
    harness.clickNumber(2);
    harness.click("Image3");
    // The third round has started: the count is 3, the score is still 1, the last answer is
    // cleared, Image4 is shown and the wrong-outcome sign is hidden.
    QCOMPARE(harness.caption("Label31"), "3");
    QCOMPARE(harness.caption("Label29"), "1");
    QCOMPARE(harness.caption("Label26"), "");
    QVERIFY(harness.visible("Image4"));
    QVERIFY(!harness.visible("Image8"));
    // 3 - 1 = 2 is right, so the score reaches 2 and the hunter moves to 2.
    harness.clickNumber(2);
    QCOMPARE(harness.caption("Label29"), "2");
    QVERIFY(harness.visible("Image1", 2));
}

void GameWindowTest::clickNeedsPressAndReleaseOverOneElement()
{
    GameHarness harness;
    harness.random().pose(7, 3);
    // A press on the start picture with a release on the background is not a click, and neither is
    // the reverse; the round count stays empty.
    QTest::mousePress(&harness.window(), Qt::LeftButton, {}, harness.centreOf("Image3"));
    QTest::mouseRelease(&harness.window(), Qt::LeftButton, {}, bareBackground());
    QCOMPARE(harness.caption("Label31"), "");
    QTest::mousePress(&harness.window(), Qt::LeftButton, {}, bareBackground());
    QTest::mouseRelease(&harness.window(), Qt::LeftButton, {}, harness.centreOf("Image3"));
    QCOMPARE(harness.caption("Label31"), "");
    // Press and release at two spots of the same picture make a click.
    const QRect start = host::qRectOf(harness.game().scene().design(harness.id("Image3")).rect);
    // Both points are two pixels inside the start picture's pixel rect, at opposite corners, so
    // they are different spots of the same element.
    QTest::mousePress(&harness.window(), Qt::LeftButton, {}, start.topLeft() + QPoint(2, 2));
    QTest::mouseRelease(&harness.window(), Qt::LeftButton, {}, start.bottomLeft() + QPoint(2, -2));
    QCOMPARE(harness.caption("Label31"), "1");
}

void GameWindowTest::otherButtonsWheelAndKeysWithoutFocusDoNothing()
{
    GameHarness harness;
    harness.random().pose(7, 3);
    host::GameWindow& window = harness.window();
    const QPoint start = harness.centreOf("Image3");
    // Right and middle clicks hit the start picture directly, yet no round starts.
    QTest::mouseClick(&window, Qt::RightButton, {}, start);
    QTest::mouseClick(&window, Qt::MiddleButton, {}, start);
    // An angle delta of 120 is one standard wheel notch upward.
    QWheelEvent wheel(QPointF(start), QPointF(window.mapToGlobal(start)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&window, &wheel);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape, Qt::Key_0}) {
        // The window has no keyboard focus target, so none of these keys triggers an element.
        QTest::keyClick(&window, key);
    }
    QCOMPARE(harness.caption("Label31"), "");
    QVERIFY(harness.enabled("Image3"));
    // Nothing changed: no round count, the start picture is still enabled, and the game is still
    // running.
    QVERIFY(!harness.game().ended());
}

void GameWindowTest::doubleClickStartsOneRound()
{
    GameHarness harness;
    harness.random().pose(7, 3); // a second round would find no draws and fail
    // The press, release, double-click and release sequence must start only one round, or the
    // second start would run out of posed draws and a report would appear.
    harness.doubleClick(harness.centreOf("Image3"));
    QCOMPARE(harness.caption("Label31"), "1");
    QVERIFY(harness.report().messages().isEmpty());
    // 7 - 3 = 4, so double-clicking 4 gives one right answer and a score of 1.
    harness.doubleClick(harness.centreOf(testsupport::numberLabel(4)));
    QCOMPARE(harness.caption("Label29"), "1");
    QVERIFY(harness.visible("Image6"));
}

void GameWindowTest::doubleClickOntoANeighbourTakesItsClick()
{
    // The start picture ends at pixel 60, where the number 0 begins to show: a press on each, quick and one
    // pixel apart, is a double click to Qt, and two clicks on two elements to the player.
    GameHarness harness;
    // 6 - 6 = 0, so the click on the number 0 is the right answer.
    harness.random().pose(6, 6);
    host::GameWindow& window = harness.window();
    const int row = harness.centreOf("Label1").y();
    // The last pixel column of the start picture on the row through the number 0's centre.
    const QPoint onStart(host::qRectOf(harness.game().scene().design(harness.id("Image3")).rect).right(), row);
    const QPoint onZero = onStart + QPoint(1, 0);
    // Checks the two adjacent pixels really belong to different elements before the clicks.
    QCOMPARE(window.elementAt(onStart), std::optional(harness.id("Image3")));
    QCOMPARE(window.elementAt(onZero), std::optional(harness.id("Label1")));
    hosttest::EventCounter doubleClicks(QEvent::MouseButtonDblClick);
    window.installEventFilter(&doubleClicks);
    // An arbitrary starting timestamp; the second click is two milliseconds later, well within
    // Qt's double-click pairing.
    const int start = 10'000;
    systemClick(window, onStart, start);
    QCOMPARE(harness.caption("Label31"), "1");
    // Qt turns this press into a double click, which the counter records, yet the game must treat
    // it as a click on the number 0.
    systemClick(window, onZero, start + 2);
    QCOMPARE(doubleClicks.count(), 1);
    QVERIFY(harness.visible("Image1", 0));
    QVERIFY(harness.visible("Image6")); // 6 - 6 = 0: caught
    QVERIFY(harness.enabled("Image3"));
}

void GameWindowTest::pointerBetweenPixelsCountsWhereItIs()
{
    // Pixel 304 of the number row lies under both 7 and 8; 7 lies higher and takes it. A pointer in the right half
    // of that pixel, as at fractional and double screen scales, still answers 7.
    GameHarness harness;
    // 12 - 5 = 7, so answering 7 is right and shows Image6.
    harness.random().pose(12, 5);
    harness.click("Image3");
    host::GameWindow& window = harness.window();
    // Label8 and Label9 are the labels of 7 and 8, as the checked caption "7" bears out.
    const QPoint shared(304, harness.centreOf("Label8").y());
    QCOMPARE(window.elementAt(shared), std::optional(harness.id("Label8")));
    QCOMPARE(window.elementAt(shared + QPoint(1, 0)), std::optional(harness.id("Label9")));
    // Half a pixel right and down of the shared pixel: a position rounded to the nearest pixel
    // would land on 305 and answer 8, so "7" requires the pixel that contains the point.
    systemClick(window, QPointF(shared) + QPointF(0.5, 0.5), 10'000);
    QCOMPARE(harness.caption("Label26"), "7");
    QVERIFY(harness.visible("Image6"));
}

void GameWindowTest::pointerOutsideTheWindowReachesNothing()
{
    // The window made so small that the start and the exit pictures lie beyond it. A button held down inside
    // makes the window system send it the presses and releases of the other buttons from anywhere.
    GameHarness harness;
    // The draws are posed so that the final click can start a round.
    harness.random().pose(7, 3);
    host::GameWindow& window = harness.window();
    const QSize small(40, 40);
    // Shrinks the client area to 40 x 40 pixels; QTRY waits until the window system applies the
    // size.
    window.resize(small);
    QTRY_COMPARE(window.size(), small);
    const QPoint inside(10, 10);
    int time = 10'000;
    // Holding the right button inside makes the window receive later events from outside its area.
    systemMouse(window, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, inside, time);
    for (const char* const name : {"Image3", "Image9"}) {
        const QPoint beyond = harness.centreOf(name);
        // Checks that each picture's centre really lies outside the shrunken window and that no
        // element is found there.
        QVERIFY(!QRect(QPoint(), small).contains(beyond));
        QCOMPARE(window.elementAt(beyond), std::nullopt);
        // Clicks are a second apart, so Qt does not pair them into double clicks.
        time += 1000;
        systemMouse(window, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, beyond, time);
        // Outside the window no element is under the pointer, so the cursor is the cross, not the
        // hand.
        QCOMPARE(window.cursor().shape(), Qt::CrossCursor);
        systemClick(window, beyond, time + 1, Qt::RightButton);
    }
    // Releasing the right button ends the grab; the exit was not reached, and no round started.
    systemMouse(window, QEvent::MouseButtonRelease, Qt::RightButton, {}, inside, time + 2);
    QVERIFY(!harness.game().ended());
    QCOMPARE(harness.caption("Label31"), "");
    // Made large again, the same click on the start picture starts the round.
    const QSize design(window.session().clientSize().width, window.session().clientSize().height);
    // Back at the session's client size, the start picture is inside the window again, and the
    // same kind of click works.
    window.resize(design);
    QTRY_COMPARE(window.size(), design);
    systemClick(window, harness.centreOf("Image3"), time + 1000);
    QCOMPARE(harness.caption("Label31"), "1");
}

void GameWindowTest::tapOnStartPictureStartsOneRound()
{
    GameHarness harness;
    harness.random().pose(7, 3); // a second round would find no draws and fail
    // A touch device created for the test; taps on it reach the game as mouse clicks synthesised
    // by Qt.
    const std::unique_ptr<QPointingDevice> screen(QTest::createTouchDevice());
    QWindow* const handle = harness.window().windowHandle();
    const QPoint start = harness.centreOf("Image3");
    QTest::touchEvent(handle, screen.get()).press(0, start, handle);
    QTest::touchEvent(handle, screen.get()).release(0, start, handle);
    QCOMPARE(harness.caption("Label31"), "1");
    // Two draws per round (n1 and n2), so 2 means the tap started exactly one round.
    QCOMPARE(harness.random().drawsTaken(), std::size_t{2});
    QVERIFY(harness.report().messages().isEmpty());
    // A tap on a number answers it, once.
    const QPoint four = harness.centreOf(testsupport::numberLabel(4));
    // 7 - 3 = 4: the tap answers right and sets the score to 1 once.
    QTest::touchEvent(handle, screen.get()).press(0, four, handle);
    QTest::touchEvent(handle, screen.get()).release(0, four, handle);
    QCOMPARE(harness.caption("Label26"), "4");
    QCOMPARE(harness.caption("Label29"), "1");
}

void GameWindowTest::touchDragFromOneElementToAnotherClicksNothing()
{
    GameHarness harness;
    harness.random().pose(7, 3);
    const std::unique_ptr<QPointingDevice> screen(QTest::createTouchDevice());
    QWindow* const handle = harness.window().windowHandle();
    // Each drag presses, moves through the midpoint and then to the target, and releases there, so
    // press and release fall on different elements.
    const auto drag = [&](QPoint from, QPoint to) {
        QTest::touchEvent(handle, screen.get()).press(0, from, handle);
        QTest::touchEvent(handle, screen.get()).move(0, (from + to) / 2, handle);
        QTest::touchEvent(handle, screen.get()).move(0, to, handle);
        QTest::touchEvent(handle, screen.get()).release(0, to, handle);
    };
    // Dragging between the start picture and the number 5 in either direction starts no round.
    drag(harness.centreOf("Image3"), harness.centreOf(testsupport::numberLabel(5)));
    drag(harness.centreOf(testsupport::numberLabel(5)), harness.centreOf("Image3"));
    QCOMPARE(harness.caption("Label31"), "");
    harness.click("Image3");
    // During a round, a drag from 3 to 4 answers nothing: 4 stays enabled, no answer is shown and
    // the hunter stays on 7.
    drag(harness.centreOf(testsupport::numberLabel(3)), harness.centreOf(testsupport::numberLabel(4)));
    QVERIFY(harness.enabled(testsupport::numberLabel(4)));
    QCOMPARE(harness.caption("Label26"), "");
    QVERIFY(harness.visible("Image1", 7));
}

void GameWindowTest::clickOnDisabledNumberIsLost()
{
    GameHarness harness;
    const int k = 2;
    // The number 2's label lies above the exit picture at this point, as the elementAt check
    // confirms.
    const QPoint overlap = numberOverExit(harness, k);
    QCOMPARE(harness.window().elementAt(overlap), std::optional(harness.id(testsupport::numberLabel(k))));
    // Before the first round the number is disabled: the click neither answers nor reaches the exit beneath.
    harness.click(overlap);
    // The game keeps running, so the exit beneath did not receive the click.
    QVERIFY(!harness.game().ended());
    // 7 - 5 = 2, so a click at the overlap is now the right answer.
    harness.random().pose(7, 5);
    harness.click("Image3");
    harness.click(overlap);
    QVERIFY(!harness.game().ended());
    // The hunter moved to 2 and the happy face shows, so the label took the click and the exit did
    // not.
    QVERIFY(harness.visible("Image1", k));
    QVERIFY(harness.visible("Image6"));
    // The outcome is shown: the number is disabled again and still swallows the click.
    harness.click(overlap);
    // The label is disabled again after the outcome, yet the exit under it still does not end the
    // game.
    QVERIFY(!harness.game().ended());
}

void GameWindowTest::startPictureLiesOverNumberZero()
{
    GameHarness harness;
    // Both rects are in design twips; the point is midway between the zero label's left edge and
    // the start picture's right edge, at the label's vertical middle.
    const scene::TwipRect& start = harness.game().scene().design(harness.id("Image3")).rect;
    const scene::TwipRect& zero = harness.game().scene().design(harness.id("Label1")).rect;
    const QPoint overlap = hosttest::pointOfTwips((zero.left + start.right()) / 2, (zero.top + zero.bottom()) / 2);
    // The start picture lies higher in the stack, so it owns the shared pixels.
    QCOMPARE(harness.window().elementAt(overlap), std::optional(harness.id("Image3")));
    // Two rounds are queued: 6 - 2 = 4, then 3 - 3.
    harness.random().pose(6, 2);
    harness.random().pose(3, 3);
    harness.click(overlap);
    QCOMPARE(harness.caption("Label31"), "1");
    // While the answer is awaited the start picture is disabled: the click is lost, 0 is not answered.
    harness.click(overlap);
    // The hunter is still on 6 and Image4 still shows, so the click started nothing and answered
    // no 0.
    QVERIFY(harness.visible("Image1", 6));
    QVERIFY(harness.visible("Image4"));
    // Answering 4 closes round one and enables the start picture, so the next click at the overlap
    // starts round two with the hunter on 3.
    harness.clickNumber(4);
    harness.click(overlap);
    QCOMPARE(harness.caption("Label31"), "2");
    QVERIFY(harness.visible("Image1", 3));
}

void GameWindowTest::cursorShapes_data()
{
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<QString>("element"); // empty: the bare background
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("hand");
    // Each row gives the phase to reach, the element and its copy index (-1 for elements without
    // copies), and whether the hand cursor is expected.
    QTest::newRow("start picture") << Phase::BeforeFirstRound << "Image3" << -1 << true;
    QTest::newRow("exit picture") << Phase::BeforeFirstRound << "Image9" << -1 << true;
    QTest::newRow("disabled number") << Phase::BeforeFirstRound << "Label5" << -1 << false;
    QTest::newRow("hunter") << Phase::BeforeFirstRound << "Image1" << kHighestNumber << false;
    QTest::newRow("score text") << Phase::BeforeFirstRound << "Label28" << -1 << false;
    QTest::newRow("face") << Phase::BeforeFirstRound << "Image4" << -1 << false;
    QTest::newRow("background") << Phase::BeforeFirstRound << "" << -1 << false;
    QTest::newRow("enabled number") << Phase::AwaitingAnswer << "Label5" << -1 << true;
    QTest::newRow("number 0") << Phase::AwaitingAnswer << "Label1" << -1 << true;
    // During a round the start picture is disabled and shows the cross, while the exit keeps the
    // hand.
    QTest::newRow("disabled start picture") << Phase::AwaitingAnswer << "Image3" << -1 << false;
    QTest::newRow("fish") << Phase::AwaitingAnswer << "Image2" << kRoundSomma << false;
    QTest::newRow("exit while awaiting") << Phase::AwaitingAnswer << "Image9" << -1 << true;
    QTest::newRow("number after the outcome") << Phase::RightOutcome << "Label5" << -1 << false;
    QTest::newRow("start after the outcome") << Phase::WrongOutcome << "Image3" << -1 << true;
}

void GameWindowTest::cursorShapes()
{
    QFETCH(Phase, phase);
    QFETCH(QString, element);
    QFETCH(int, index);
    QFETCH(bool, hand);
    GameHarness harness;
    reach(harness, phase);
    const std::string name = element.toStdString();
    // An empty name stands for the bare background point; otherwise the centre of the named
    // element or copy is used.
    const QPoint position = name.empty() ? bareBackground() : harness.centreOf(name, index);
    if (name.empty()) {
        // Checks that the point hits the element the row names, so a change in stacking order
        // fails here rather than testing the wrong element.
        QCOMPARE(harness.window().elementAt(position), std::nullopt);
    } else {
        QCOMPARE(harness.window().elementAt(position), std::optional(harness.id(name, index)));
    }
    harness.hover(position);
    const QCursor cursor = harness.window().cursor();
    if (hand) {
        // The hand is a bitmap cursor whose logical size equals the catalogue size of the hand
        // picture.
        QCOMPARE(cursor.shape(), Qt::BitmapCursor);
        QCOMPARE(cursor.pixmap().deviceIndependentSize(), QSizeF(art::Catalogue::size("manina")));
    } else {
        QCOMPARE(cursor.shape(), Qt::CrossCursor);
    }
}

void GameWindowTest::cursorFollowsTheStateAfterAClick()
{
    GameHarness harness;
    harness.random().pose(7, 3);
    host::GameWindow& window = harness.window();
    harness.hover(harness.centreOf("Image3"));
    QCOMPARE(window.cursor().shape(), Qt::BitmapCursor);
    // The pointer does not move, yet the cursor turns to the cross, so it follows the new state
    // and not only pointer moves.
    harness.click("Image3"); // no move: the start picture is disabled now
    QCOMPARE(window.cursor().shape(), Qt::CrossCursor);
    harness.hover(harness.centreOf("Label5"));
    QCOMPARE(window.cursor().shape(), Qt::BitmapCursor);
    // Label5 is enabled during the round; answering disables every number, and the cursor over it
    // becomes the cross again.
    harness.click("Label5");
    QCOMPARE(window.cursor().shape(), Qt::CrossCursor);
}

void GameWindowTest::handCursorPointsWithTheFingertip_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<host::HotspotUnits>("units");
    QTest::addColumn<int>("pictureScale");
    // The rows expect cursorCopyScale to give 1 for ratios 1 and 1.25, and 2 for ratios 1.5, 2 and
    // 3.
    QTest::newRow("ratio 1") << 1.0 << host::HotspotUnits::Logical << 1;
    QTest::newRow("ratio 1.25") << 1.25 << host::HotspotUnits::Logical << 1;
    QTest::newRow("ratio 1.5") << 1.5 << host::HotspotUnits::Logical << 2;
    QTest::newRow("ratio 2") << 2.0 << host::HotspotUnits::Logical << 2;
    QTest::newRow("ratio 2, X11") << 2.0 << host::HotspotUnits::ImagePixels << 2;
    QTest::newRow("ratio 3, X11") << 3.0 << host::HotspotUnits::ImagePixels << 2;
}

void GameWindowTest::handCursorPointsWithTheFingertip()
{
    QFETCH(double, ratio);
    QFETCH(host::HotspotUnits, units);
    QFETCH(int, pictureScale);
    // The cursor picture that the start picture names, as every element with the hand does.
    const scene::Scene layout = scene::Scene::fromLayout();
    // Builds the scene straight from the layout without a window, and reads the cursor picture the
    // start picture names.
    const std::string_view picture = layout.design(layout.find("Image3")).mouseIcon;
    const QCursor hand = host::Pointer::cursorFrom(picture, scene::cursorCopyScale(ratio), units);
    QCOMPARE(hand.shape(), Qt::BitmapCursor);
    // The pixmap is pictureScale times the catalogue size, with that device pixel ratio, so its
    // logical size stays the catalogue size.
    QCOMPARE(hand.pixmap().size(), art::Catalogue::size(picture) * pictureScale);
    QCOMPARE(hand.pixmap().devicePixelRatio(), static_cast<qreal>(pictureScale));
    // QCursor keeps the hotspot in logical pixels; the X11 plugin takes it in the picture's own pixels.
    const QPoint fingertip = art::Catalogue::cursorHotspot();
    // Converts the reported hotspot to image pixels: multiplied by the scale for Logical, used as
    // given for ImagePixels. For example, with scale 2 a Logical hotspot equal to the fingertip
    // gives twice the fingertip.
    const QPoint inImage = units == host::HotspotUnits::Logical ? hand.hotSpot() * pictureScale : hand.hotSpot();
    QCOMPARE(inImage, fingertip * pictureScale);
    // Full alpha at the hotspot means the hotspot lands on an opaque pixel of the picture.
    QCOMPARE(qAlpha(hand.pixmap().toImage().pixel(inImage)), 255);
}

void GameWindowTest::toolTipTexts_data()
{
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<QString>("element"); // "number over exit": a number label over the exit picture
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    // A null QString, which compares equal to the empty text that toolTip yields for elements
    // without a tooltip.
    const QString none;
    QTest::newRow("start picture") << Phase::BeforeFirstRound << "Image3" << -1 << "PRONTI PER LA CATTURA!";
    QTest::newRow("exit picture") << Phase::BeforeFirstRound << "Image9" << -1 << "SONO STANCO! VADO A DORMIRE!";
    QTest::newRow("waiting face") << Phase::BeforeFirstRound << "Image4" << -1 << "!!!!!!!!";
    QTest::newRow("hunter") << Phase::BeforeFirstRound << "Image1" << kHighestNumber << "ORA TI CATTURO!";
    QTest::newRow("decoration") << Phase::BeforeFirstRound << "Image10" << -1 << none;
    QTest::newRow("number label") << Phase::BeforeFirstRound << "Label5" << -1 << none;
    // A number label covering the exit has no tooltip even though the exit has one: the topmost
    // element decides.
    QTest::newRow("label over the exit picture") << Phase::BeforeFirstRound << "number over exit" << -1 << none;
    QTest::newRow("sentence") << Phase::BeforeFirstRound << "Label27" << -1 << none;
    QTest::newRow("background") << Phase::BeforeFirstRound << "" << -1 << none;
    QTest::newRow("disabled start picture") << Phase::AwaitingAnswer << "Image3" << -1 << none;
    QTest::newRow("fish") << Phase::AwaitingAnswer << "Image2" << kRoundSomma << "AIUTOOOO!!!";
    QTest::newRow("equals sign") << Phase::AwaitingAnswer << "Image7" << -1 << none;
    QTest::newRow("sad face") << Phase::WrongOutcome << "Image5" << -1 << QString::fromUtf8("OH,NO! MI È SCAPPATO!");
    QTest::newRow("not-equals sign") << Phase::WrongOutcome << "Image8" << -1 << none;
    QTest::newRow("happy face") << Phase::RightOutcome << "Image6" << -1 << "GNAM! GNAM! CHE BUONO!";
}

void GameWindowTest::toolTipTexts()
{
    QFETCH(Phase, phase);
    QFETCH(QString, element);
    QFETCH(int, index);
    QFETCH(QString, text);
    GameHarness harness;
    reach(harness, phase);
    const std::string name = element.toStdString();
    QPoint position = bareBackground();
    if (element == QLatin1String("number over exit")) {
        // Uses the number 2's overlap point; no elementAt check is needed because
        // clickOnDisabledNumberIsLost already asserts it.
        position = numberOverExit(harness, 2);
    } else if (!name.empty()) {
        position = harness.centreOf(name, index);
        QCOMPARE(harness.window().elementAt(position), std::optional(harness.id(name, index)));
    }
    // Checks the text computed for the element under the point, not a shown tooltip;
    // toolTipEventShowsAndHides covers the event path.
    QCOMPARE(QString::fromUtf8(scene::toolTip(harness.game().scene(), harness.window().elementAt(position))), text);
}

void GameWindowTest::toolTipEventShowsAndHides()
{
    GameHarness harness;
    host::GameWindow& window = harness.window();
    // Sends a tooltip help event straight to the window, as Qt does when the pointer rests.
    const auto ask = [&window](QPoint position) {
        QHelpEvent help(QEvent::ToolTip, position, window.mapToGlobal(position));
        QCoreApplication::sendEvent(&window, &help);
    };
    const QPoint exit = harness.centreOf("Image9");
    harness.hover(exit);
    ask(exit);
    // The tooltip appears through Qt's timers, so QTRY waits for it.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("SONO STANCO! VADO A DORMIRE!"));

    // A button press hides it.
    QTest::mousePress(&window, Qt::RightButton, {}, exit);
    // A press of any button hides the tooltip; the right button is used so that nothing is clicked
    // in the game.
    QTRY_VERIFY(!QToolTip::isVisible());
    QTest::mouseRelease(&window, Qt::RightButton, {}, exit);

    // Moving onto the number label that lies over the same picture hides it too.
    ask(exit);
    QTRY_VERIFY(QToolTip::isVisible());
    // Moving onto an element with no tooltip hides the one shown for the element beneath.
    harness.hover(numberOverExit(harness, 2));
    QTRY_VERIFY(!QToolTip::isVisible());

    // A label shows none.
    ask(numberOverExit(harness, 2));
    // Nothing is shown after the request, so QVERIFY checks at once instead of waiting.
    QVERIFY(!QToolTip::isVisible());
}

void GameWindowTest::resizingMovesNothing()
{
    GameHarness harness;
    // A round is started so the grabbed image holds more than the loading state.
    harness.random().pose(7, 3);
    harness.click("Image3");
    host::GameWindow& window = harness.window();
    const QImage before = window.grab().toImage();
    // Grabbed images are in device pixels, so logical positions below are multiplied by this
    // ratio.
    const qreal ratio = window.devicePixelRatioF();

    const QSize larger(900, 700);
    window.resize(larger);
    QTRY_COMPARE(window.size(), larger);
    const QImage after = window.grab().toImage();
    // The old client area is pixel-identical after enlarging, so nothing moved or scaled.
    QCOMPARE(after.copy(before.rect()), before);

    // Beyond the old client area: more of the background up to 800 x 600, then the button face.
    const QSize background = art::Catalogue::size("sfondo");
    // 20 pixels right of the background picture is outside it, where the window's button colour
    // shows.
    const QPoint buttonFace(background.width() + 20, 300);
    QCOMPARE(after.pixelColor(buttonFace * ratio), window.palette().color(QPalette::Active, QPalette::Button));
    // Only at integer ratios is the built-in picture's pixel grid expected to line up with the
    // grab for an exact pixel check.
    if (ratio == 1.0 || ratio == 2.0) {
        const int scale = static_cast<int>(ratio);
        // A pixel near the background's bottom-right corner, revealed only by the larger window.
        const QPoint uncovered(background.width() - 4, background.height() - 4);
        QCOMPARE(after.pixel(uncovered * scale),
                 art::Catalogue::builtIn("sfondo", background, scale).pixel(uncovered * scale));
    }

    const QSize smaller(600, 400);
    window.resize(smaller);
    QTRY_COMPARE(window.size(), smaller);
    const QImage cut = window.grab().toImage();
    // After shrinking, the grab equals the top-left crop of the original, so the content is cut,
    // not rescaled.
    QCOMPARE(cut, before.copy(cut.rect()));
}

void GameWindowTest::repaintsOnlyWhatChanged()
{
    GameHarness harness;
    harness.random().pose(7, 3);
    host::GameWindow& window = harness.window();
    PaintRecorder recorder;
    window.installEventFilter(&recorder);
    // Flushes pending paints before clearing, so only repaints caused by the click are recorded.
    QCoreApplication::processEvents();
    recorder.clear();

    harness.click("Image3");
    // Waits until a repaint arrives, then processes events once more to collect any repaints that
    // follow.
    QTRY_VERIFY(!recorder.painted().isEmpty());
    QCoreApplication::processEvents();
    const QRegion painted = recorder.painted();

    const host::CatalogueSizes sizes;
    const scene::SceneDrawing drawing(harness.game().scene(), sizes);
    // Elements that change when 7 - 3 starts: the disabled start picture, the operand and count
    // captions, the equals sign, the hunter moving from 20 to 7, the fish on 4, and Label1 and
    // Label21 (numbers 0 and 20) as they become enabled.
    for (const auto& [name, index] : std::initializer_list<std::pair<std::string_view, int>>{{"Image3", -1},
                                                                                             {"Label22", -1},
                                                                                             {"Label24", -1},
                                                                                             {"Label23", -1},
                                                                                             {"Label31", -1},
                                                                                             {"Image7", -1},
                                                                                             {"Image1", 20},
                                                                                             {"Image1", 7},
                                                                                             {"Image2", 4},
                                                                                             {"Label1", -1},
                                                                                             {"Label21", -1}}) {
        // Uses the pixel area an element's drawing can touch, which may exceed its design rect, so
        // the whole drawn area must be covered.
        const scene::PixelRect reach =
            scene::SceneDrawing::reach(harness.game().scene().design(harness.id(name, index)));
        QVERIFY2(painted.contains(host::toQRect(reach)), name.data());
    }
    // Nothing that stayed as it was is painted again.
    for (const std::string_view name : {"Label27", "Image10", "Image12", "Label28"}) {
        // Compares against design rects of elements that did not change, so any overlap with the
        // painted region means a needless repaint.
        QVERIFY2(!painted.intersects(host::qRectOf(harness.game().scene().design(harness.id(name)).rect)), name.data());
    }
    // The top-left pixel is background, so an unpainted origin shows the window was not repainted
    // in full.
    QVERIFY(!painted.contains(QPoint(0, 0)));
}

void GameWindowTest::exitClickEndsWithStatusZero()
{
    GameHarness harness;
    harness.random().pose(7, 3);
    // The clicks run inside the event loop the game ends; runEventLoop returns its exit status.
    const int status = runEventLoop([&harness] {
        harness.click("Image9");
        // Whatever comes after the end is not handled.
        harness.click("Image3");
    });
    QCOMPARE(status, host::Lifetime::kStatusPlayed);
    QVERIFY(harness.game().ended());
    QVERIFY(!harness.window().isVisible());
    // The start click after the exit click is ignored, so no round count appears.
    QCOMPARE(harness.caption("Label31"), "");
    QVERIFY(harness.report().messages().isEmpty());
}

void GameWindowTest::closeButtonEndsWithStatusZero()
{
    GameHarness harness;
    harness.random().pose(7, 3);
    harness.click("Image3");
    // Closing the window in the middle of a round also counts as played, not failed.
    const int status = runEventLoop([&harness] { harness.window().close(); });
    QCOMPARE(status, host::Lifetime::kStatusPlayed);
    QVERIFY(harness.game().ended());
    QVERIFY(!harness.window().isVisible());
}

void GameWindowTest::failingHandlerEndsWithReport()
{
    GameHarness harness;
    // Queues a signalling NaN as the draw, which, per the comment, makes the rules' arithmetic
    // fail.
    harness.random().queue({std::numeric_limits<double>::signaling_NaN()}); // the rules' arithmetic fails on it
    const int status = runEventLoop([&harness] {
        harness.click("Image3");
        harness.click("Image9");
    });
    // The status must be neither the played status nor kGuardStatus.
    QVERIFY(status != host::Lifetime::kStatusPlayed);
    QVERIFY(status != kGuardStatus);
    QVERIFY(harness.game().ended());
    // Exactly one report is made; the exit click after the failure adds none.
    QCOMPARE(harness.report().messages().size(), 1);
    QVERIFY(harness.report().messages().front().contains(QStringLiteral("arithmetic error")));
    QVERIFY(!harness.window().isVisible());
}

void GameWindowTest::pictureThatCannotBeMadeReadyEndsBeforeTheWindowShows()
{
    // The start picture is missing from the pictures the window draws from.
    class WithoutStartPicture final : public host::PictureSource {
    public:
        // Returns a null image for the start picture's name and delegates every other name to the
        // built-in pictures.
        [[nodiscard]] QImage copy(std::string_view name, QSize logicalSize, int scale) const override
        {
            return name == "pronto" ? QImage() : host::BuiltInPictures::instance().copy(name, logicalSize, scale);
        }
    };
    const WithoutStartPicture pictures;
    // Start::Later lets runGame below make the pictures ready before the window is first shown.
    GameHarness harness(GameHarness::Start::Later, pictures);
    PaintRecorder painted;
    harness.window().installEventFilter(&painted);
    // Called directly; runGame must return with a failure before the window appears.
    const int status = host::runGame(harness.window());
    QCOMPARE(status, host::Lifetime::kStatusFailed);
    QVERIFY(!harness.window().isVisible());
    // No paint event at all shows that the window was never shown.
    QVERIFY(painted.painted().isEmpty());
    QCOMPARE(harness.report().messages().size(), 1);
    // The report names the picture that could not be made ready; the message is printed if the
    // check fails.
    QVERIFY2(harness.report().messages().front().contains(QStringLiteral("pronto")),
             qPrintable(harness.report().messages().front()));
}

void GameWindowTest::failureReportShowsCriticalBoxAndOneLine()
{
    QTemporaryFile captured;
    QVERIFY(captured.open());
    // Flushes buffered output first, so earlier text is not written into the capture file.
    std::fflush(stderr);
    const int savedStderr = ::dup(STDERR_FILENO);
    ::dup2(captured.handle(), STDERR_FILENO);

    // Both stay at their initial values unless a message box appears.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString shown;
    // A zero-time timer fires once the message box's modal loop is running; it records the box and
    // closes it, so report() can return.
    QTimer::singleShot(0, [&icon, &shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr) {
            icon = box->icon();
            shown = box->text();
            box->done(QMessageBox::Ok);
        }
    });
    // The report call below blocks in the message box until the timer closes it.
    host::MessageBoxReport report;
    report.report(QStringLiteral("element error: no element named Label99"));

    std::fflush(stderr);
    ::dup2(savedStderr, STDERR_FILENO);
    ::close(savedStderr);
    // stderr is flushed and restored before these checks, so a failing check still prints to the
    // real stderr.
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(shown, QStringLiteral("element error: no element named Label99"));
    captured.seek(0);
    const QList<QByteArray> lines = captured.readAll().split('\n');
    // Splitting on newline gives the one line plus an empty piece after its final newline, so 2
    // parts mean exactly one line was written.
    QCOMPARE(lines.size(), 2); // one line and the empty rest after its newline
    QVERIFY(lines.front().contains("no element named Label99"));
}

// Creates the QApplication the window and the tooltip checks need, and runs each private slot as a
// test.
QTEST_MAIN(GameWindowTest)
#include "GameWindowTest.moc"

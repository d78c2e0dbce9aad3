// The real window under a storm of the mixed input a child produces (mouse, wheel, keys, touch, window changes),
// seeded and replayable. After every event the game's invariants hold, the game changed only where a click was
// delivered, and after every event that can change the drawing the screen equals a fresh paint of the scene.
//
// Replay: CONTALINO_STORM_SEED=<seed> [CONTALINO_STORM_EVENTS=<count>] QT_SCALE_FACTOR=<scale> InputStormTest
#include "ElementNames.h"
#include "GameHarness.h"

#include "host/Geometry.h"
#include "host/PictureCache.h"
#include "host/PictureSource.h"
#include "host/ScenePainter.h"
#include "logic/RoundState.h"
#include "scene/Scene.h"

#include <QApplication>
#include <QBackingStore>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QScreen>
#include <QSpontaneKeyEvent>
#include <QStyleHints>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

const char* const kSeedVariable = "CONTALINO_STORM_SEED";
const char* const kEventsVariable = "CONTALINO_STORM_EVENTS";
constexpr std::uint64_t kDefaultSeed = 1;
// Replaces an unset or empty CONTALINO_STORM_EVENTS; text that does not parse gives 0, and then
// run stops after the checks made before the first event.
constexpr int kDefaultEvents = 100'000;
constexpr int kHistory = 12; // events told in a failure message
// The numbers run from 0 to this value, so the per-number arrays hold 21 elements each.
constexpr int kHighestNumber = 20;
constexpr int kOutsideMargin = 60;      // how far outside the window a pointer may wander, in logical pixels
constexpr QSize kLargest{4000, 3000};   // the largest window the storm makes
// With 251, the screen is also compared after events 251, 502, 753 and so on, even when those are
// plain moves.
constexpr int kScreenCheckPeriod = 251; // the screen is also compared after every so many events of any kind

// A generator of our own, so that a seed replays the same storm with any standard library.
class StormRandom {
public:
    // A seed of 0 works too, since next() adds its increment before mixing.
    explicit StormRandom(std::uint64_t seed) : m_state(seed) {}

    // Each call moves the state on by a fixed increment and mixes it, so one seed gives one
    // sequence of values.
    std::uint64_t next()
    {
        // splitmix64
        m_state += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = m_state;
        z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31U);
    }
    // A whole number in [0, bound).
    int below(int bound) { return static_cast<int>(next() % static_cast<std::uint64_t>(bound)); }
    // Inclusive at both ends: between(-60, 60) is -60 + below(121), a value from -60 to 60.
    // Callers keep high - low + 1 at 1 or more, because below with a bound of 0 takes a remainder
    // by zero.
    int between(int low, int high) { return low + below(high - low + 1); }
    // Takes the values 0 to 99 of below(100); percent(20) is true for the 20 values 0 to 19.
    bool percent(int chance) { return below(100) < chance; }
    // A size from 1 to the largest, spread evenly over the orders of magnitude.
    int logBetween(int low, int high)
    {
        // The top 53 bits over 2^53 give a double in [0, 1) that holds the bits exactly.
        const double unit = static_cast<double>(next() >> 11U) / static_cast<double>(1ULL << 53U);
        // Interpolates between the logarithms, so low must be at least 1. For logBetween(1, 4000),
        // a unit of 0.5 gives exp(0.5 · ln 4000), about 63, so half the sizes fall below about 63.
        const double value = std::exp(std::log(low) + unit * (std::log(high) - std::log(low)));
        // The clamp keeps a value rounded past an end inside [low, high].
        return std::clamp(static_cast<int>(std::lround(value)), low, high);
    }

private:
    std::uint64_t m_state;
};

// Replaces an unset or empty CONTALINO_STORM_SEED with kDefaultSeed; text that does not parse as a
// number gives 0 through toULongLong.
std::uint64_t seedFromEnvironment()
{
    const QByteArray text = qgetenv(kSeedVariable);
    return text.isEmpty() ? kDefaultSeed : text.toULongLong();
}

int eventsFromEnvironment()
{
    const QByteArray text = qgetenv(kEventsVariable);
    return text.isEmpty() ? kDefaultEvents : text.toInt();
}

// The storm's actions and how often each is taken, out of the sum of the weights.
enum class Action {
    Move,
    LeftButton,  // a press where the left button is up, a release where it is down
    OtherButton, // the right or the middle button, pressed or released
    Click,
    DoubleClick,
    Wheel,
    Key, // pressed and released
    Tap,
    TouchDrag,
    // A press, a move to an independent point, then a release at another independent point, so
    // press and release mostly land on different elements.
    PressHereReleaseThere,
    Leave,
    Resize,
    WindowState, // minimize, maximize, restore
};

// One entry of the action mix: an action and its share of kMixTotal.
struct Weighted {
    Action action;
    int weight;
};

// The weights add up to 1000, so Move is taken about a third of the time, and Resize and
// WindowState about once in 200 actions each.
constexpr std::array kMix{
    Weighted{Action::Move, 330},       Weighted{Action::LeftButton, 150},
    Weighted{Action::OtherButton, 80}, Weighted{Action::Click, 80},
    Weighted{Action::DoubleClick, 40}, Weighted{Action::Wheel, 60},
    Weighted{Action::Key, 60},         Weighted{Action::Tap, 60},
    Weighted{Action::TouchDrag, 40},   Weighted{Action::PressHereReleaseThere, 60},
    Weighted{Action::Leave, 30},       Weighted{Action::Resize, 5},
    Weighted{Action::WindowState, 5},
};

// Summed at compile time; step() draws below this total and walks the weights.
constexpr int kMixTotal = [] {
    int total = 0;
    for (const Weighted& entry : kMix) {
        total += entry.weight;
    }
    return total;
}();

// What the round logic holds that the storm watches.
struct Watched {
    // Derived from mosche being above 0, not from a flag of its own.
    bool started = false; // a round has been posed
    // The answer phase: true while the start picture is disabled.
    bool awaiting = false;
    // The rounds posed so far; invariants expect Label31 to show it as a whole number.
    float mosche = 0.0F;
    // The right answers so far; invariants require it never to exceed mosche.
    float cattura = 0.0F;
    // The value an answer is compared with; a new round sets it.
    float somma = 0.0F;
};

// The click the storm expects from the event it is about to deliver.
enum class Expect { Nothing, NewRound, Answer };

// The storm itself: one started game in its shown window, the input it gets and the checks after each event.
class Storm {
public:
    // m_harness is built before the body runs, because it is declared after m_random. The body
    // looks up each element the storm needs by its name, once.
    Storm(std::uint64_t seed, int events) : m_seed(seed), m_events(events), m_random(seed)
    {
        // The low-level QWindow that mouse, touch, key and wheel events are sent to.
        m_window = m_harness.window().windowHandle();
        m_exit = m_harness.id("Image9");
        m_start = m_harness.id("Image3");
        for (int k = 0; k <= kHighestNumber; ++k) {
            m_numbers.at(static_cast<std::size_t>(k)) = m_harness.id(testsupport::numberLabel(k));
            m_hunters.at(static_cast<std::size_t>(k)) = m_harness.id("Image1", k);
            m_fish.at(static_cast<std::size_t>(k)) = m_harness.id("Image2", k);
        }
        m_faces = {m_harness.id("Image4"), m_harness.id("Image5"), m_harness.id("Image6")};
        m_equals = m_harness.id("Image7");
        m_notEquals = m_harness.id("Image8");
        m_roundsCount = m_harness.id("Label31");
        const scene::Scene& scene = m_harness.game().scene();
        // Line elements are left out of m_targets; every other element of the scene is a target
        // for pointer positions.
        for (int place = 0; place < scene.size(); ++place) {
            if (scene.design(scene::ElementId{place}).kind != scene::ElementKind::Line) {
                m_targets.push_back(scene::ElementId{place});
            }
        }
        // Queues draws before the first event, so that a start click at event 0 already finds a
        // round to pose.
        topUpDraws();
        // The state that the first event's change is measured against.
        m_before = watched();
    }

    // Runs the whole storm; returns the first problem found, or an empty text.
    QString run()
    {
        QElapsedTimer clock;
        clock.start();
        // The game is checked once before any input, so a failure there is not blamed on an event.
        QString problem = invariants();
        if (problem.isEmpty()) {
            problem = screenMatchesAFreshPaint();
        }
        // Stops at the first problem. m_index counts checked events, and one step may check
        // several. A double click begun at event 99,999 ends the run at 100,003.
        while (problem.isEmpty() && m_index < m_events) {
            problem = step();
        }
        if (problem.isEmpty()) {
            // The round and right-answer counts come from mosche and cattura as whole numbers.
            qInfo("storm seed %llu at scale %g: %d events in %.1f s; %d rounds, %d right answers, %d screen "
                  "comparisons (%d fresh paints), %d taps, %d double clicks, %d resizes",
                  static_cast<unsigned long long>(m_seed), m_harness.window().devicePixelRatioF(), m_index,
                  static_cast<double>(clock.elapsed()) / 1000.0, static_cast<int>(watched().mosche),
                  static_cast<int>(watched().cattura), m_comparisons, m_freshPaints, m_taps, m_doubleClicks, m_resizes);
        }
        return problem;
    }

private:
    // One action of the storm: one event, or a short run of them (a click, a double click, a tap, a drag).
    QString step()
    {
        // Picks an action by its weight. A roll of 500 leaves 170 after Move's 330; that is not
        // below LeftButton's 150, so 20 remains. 20 is below OtherButton's 80, so OtherButton is
        // picked.
        int roll = m_random.below(kMixTotal);
        std::size_t pick = 0;
        while (roll >= kMix.at(pick).weight) {
            roll -= kMix.at(pick).weight;
            ++pick;
        }
        switch (kMix.at(pick).action) {
        case Action::Move:
            return move(anyPoint());
        case Action::LeftButton:
            return leftButton();
        case Action::OtherButton:
            return otherButton(m_random.percent(50) ? Qt::RightButton : Qt::MiddleButton);
        case Action::Click:
            return click();
        case Action::DoubleClick:
            return doubleClick();
        case Action::Wheel:
            return wheel();
        case Action::Key:
            return key();
        case Action::Tap:
            return tap();
        case Action::TouchDrag:
            return touchDrag();
        case Action::PressHereReleaseThere:
            return pressHereReleaseThere();
        case Action::Leave:
            return leave();
        case Action::Resize:
            return resize();
        case Action::WindowState:
            return windowState();
        }
        // The switch returns for each listed action; this return only completes the function.
        return {};
    }

    // Pointer positions --------------------------------------------------------------------------------------

    [[nodiscard]] QSize clientSize() const { return m_harness.window().size(); }

    // The element the pointer is over, as the player sees it: nothing outside the client area.
    [[nodiscard]] std::optional<scene::ElementId> over(QPointF position) const
    {
        // The test takes the pixel that host::pixelUnder gives for the position. QRect::contains
        // leaves out the right and bottom edges: in an 800-pixel-wide window, x = 800 is outside.
        const QPoint pixel = host::pixelUnder(position);
        if (!QRect(QPoint(), clientSize()).contains(pixel)) {
            return std::nullopt;
        }
        return m_harness.window().elementAt(pixel);
    }

    // Returns the same pixel, or in 20 percent of calls its point offset by half a pixel in each
    // direction.
    QPointF jitter(QPoint point)
    {
        // Now and then between two pixels, as at fractional screen scales.
        return m_random.percent(20) ? QPointF(point) + QPointF(0.5, 0.5) : QPointF(point);
    }

    // A random pixel of the element's design rectangle. std::max(1, …) keeps below()'s bound
    // positive for a rectangle of zero width or height.
    QPointF pointIn(scene::ElementId element)
    {
        const QRect rect = host::qRectOf(m_harness.game().scene().design(element).rect);
        return jitter({rect.left() + m_random.below(std::max(1, rect.width())),
                       rect.top() + m_random.below(std::max(1, rect.height()))});
    }

    // The share of pointer positions: 40 percent over a random target, 15 percent on the start
    // picture or a number, 33 percent anywhere in the client area, and 12 percent outside it.
    QPointF anyPoint()
    {
        const QSize size = clientSize();
        const int roll = m_random.below(100);
        if (roll < 40) {
            return pointIn(m_targets.at(static_cast<std::size_t>(m_random.below(static_cast<int>(m_targets.size())))));
        }
        if (roll < 55) {
            // Where a child who plays points: the start picture, or a number while one is awaited, now and
            // then the right one.
            if (!m_harness.game().scene().enabled(m_start) && m_random.percent(80)) {
                // somma as a whole number is the right answer. In 30 percent of these picks the
                // pointer aims at it.
                const int right = static_cast<int>(m_harness.game().state().variables.somma);
                const int k = m_random.percent(30) ? right : m_random.below(kHighestNumber + 1);
                // The clamp keeps the index inside m_numbers should somma lie outside 0 to 20.
                return pointIn(m_numbers.at(static_cast<std::size_t>(std::clamp(k, 0, kHighestNumber))));
            }
            return pointIn(m_random.percent(70)
                               ? m_start
                               : m_numbers.at(static_cast<std::size_t>(m_random.below(kHighestNumber + 1))));
        }
        if (roll < 88) {
            // std::max(1, …) keeps the bound positive for a window of 0 width or height.
            return jitter({m_random.below(std::max(1, size.width())), m_random.below(std::max(1, size.height()))});
        }
        // Outside the client area, beyond one of its edges.
        QPoint point(m_random.between(-kOutsideMargin, size.width() + kOutsideMargin),
                     m_random.between(-kOutsideMargin, size.height() + kOutsideMargin));
        // One coordinate is forced past an edge, and the other keeps its random value. Case 0 puts
        // x at -60 to -1; case 2 puts x at width to width + 59, which is outside because contains
        // excludes x = width.
        switch (m_random.below(4)) {
        case 0:
            point.setX(-m_random.between(1, kOutsideMargin));
            break;
        case 1:
            point.setY(-m_random.between(1, kOutsideMargin));
            break;
        case 2:
            point.setX(size.width() + m_random.below(kOutsideMargin));
            break;
        default:
            point.setY(size.height() + m_random.below(kOutsideMargin));
            break;
        }
        return point;
    }

    // A point where a left press cannot land on the exit picture: the exit click is tested on its own.
    QPointF pressPoint()
    {
        // Draws again until the position is not over the exit picture. A position outside the
        // client area counts as over nothing, so it is accepted.
        QPointF point = anyPoint();
        while (over(point) == m_exit) {
            point = anyPoint();
        }
        return point;
    }

    // Delivery -----------------------------------------------------------------------------------------------

    void advanceTime()
    {
        // Mostly quick, as a child's hand is: presses close in time and place become double clicks.
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        // With a double-click interval of 400 ms, a quick step adds 1 to 50 ms and a slow one adds
        // 200 to 800 ms. m_quick forces the quick steps.
        if (m_quick || m_random.percent(70)) {
            m_time += m_random.between(1, interval / 8);
        } else {
            m_time += m_random.between(interval / 2, interval * 2);
        }
    }

    // Keeps m_buttons as the buttons held after the event, which is what the platform reports with
    // a press or a release. It then injects the event through Qt's window-system input path with
    // the storm's own timestamp, so Qt itself turns close presses into double clicks.
    void mouse(QEvent::Type type, Qt::MouseButton button, QPointF position)
    {
        advanceTime();
        if (type == QEvent::MouseButtonPress) {
            m_buttons |= button;
        } else if (type == QEvent::MouseButtonRelease) {
            m_buttons &= ~Qt::MouseButtons(button);
        }
        qt_handleMouseEvent(m_window, position, m_window->mapToGlobal(position), m_buttons, button, type,
                            Qt::NoModifier, m_time);
        // Delivers what the event queued before the checks read the game.
        QCoreApplication::processEvents();
    }

    // A move is expected to change nothing. Its screen is compared only on the periodic count.
    QString move(QPointF position)
    {
        describe(QStringLiteral("move to %1, %2").arg(position.x()).arg(position.y()));
        mouse(QEvent::MouseMove, Qt::NoButton, position);
        return checkAfter(Expect::Nothing, false);
    }

    // Presses the left button where it is up, releases it where it is down.
    QString leftButton()
    {
        // With the left button up, this action is a press away from the exit picture; with it
        // down, it is a release.
        if (!m_buttons.testFlag(Qt::LeftButton)) {
            return leftPress(pressPoint());
        }
        QPointF position = anyPoint();
        // Releasing at the press position in 40 percent of cases makes real clicks frequent, not
        // rare.
        if (m_random.percent(40)) {
            position = m_leftPress;
        }
        return leftRelease(position);
    }

    // The pressed element is noted before delivery, from the state the player pressed in, so that
    // the release can be judged against it.
    QString leftPress(QPointF position)
    {
        describe(QStringLiteral("left press at %1, %2").arg(position.x()).arg(position.y()));
        m_leftPress = position;
        m_pressedElement = over(position);
        mouse(QEvent::MouseButtonPress, Qt::LeftButton, position);
        return checkAfter(Expect::Nothing, false);
    }

    // The click that a left release at the position makes, as the player sees it: press and release over one
    // element inside the client area, delivered when that element is enabled. Notes the number answered.
    // Returns whether a click is delivered.
    bool predictClick(QPointF release)
    {
        // Resets the expectation first, so a release that makes no click expects no change. For
        // example, a press on the start picture and a release on number 5 give no click.
        m_expect = Expect::Nothing;
        m_answered.reset();
        const std::optional<scene::ElementId> released = over(release);
        if (!m_pressedElement.has_value() || released != m_pressedElement) {
            return false;
        }
        return predictClickOn(*released);
    }

    // The click on an element: delivered when it is enabled. Notes the number answered.
    bool predictClickOn(scene::ElementId clicked)
    {
        // A disabled element leaves m_expect at Nothing and reports the click as not delivered.
        m_expect = Expect::Nothing;
        m_answered.reset();
        if (!m_harness.game().scene().enabled(clicked)) {
            return false;
        }
        const std::optional<scene::ElementId> released = clicked;
        if (*released == m_start) {
            m_expect = Expect::NewRound;
        }
        // A number sets Answer and notes its value; the start picture sets NewRound; any other
        // enabled element keeps Nothing.
        for (int k = 0; k <= kHighestNumber; ++k) {
            if (*released == m_numbers.at(static_cast<std::size_t>(k))) {
                m_expect = Expect::Answer;
                m_answered = k;
            }
        }
        return true;
    }

    QString leftRelease(QPointF position)
    {
        describe(QStringLiteral("left release at %1, %2").arg(position.x()).arg(position.y()));
        // Predicted before delivery, since the click changes what is enabled. After a start click,
        // the start picture is disabled and would predict nothing.
        const bool delivered = predictClick(position);
        mouse(QEvent::MouseButtonRelease, Qt::LeftButton, position);
        // Cleared so a later release without a new press predicts no click.
        m_pressedElement.reset();
        // The screen is compared only when a click was delivered, besides the periodic count.
        return checkAfter(m_expect, delivered);
    }

    // Presses the button where it is up and releases it where it is down. Neither the right nor
    // the middle button is expected to change the game.
    QString otherButton(Qt::MouseButton button)
    {
        const QPointF position = anyPoint();
        const bool down = m_buttons.testFlag(button);
        describe(QStringLiteral("%1 %2 at %3, %4")
                     .arg(button == Qt::RightButton ? QStringLiteral("right") : QStringLiteral("middle"),
                          down ? QStringLiteral("release") : QStringLiteral("press"))
                     .arg(position.x())
                     .arg(position.y()));
        mouse(down ? QEvent::MouseButtonRelease : QEvent::MouseButtonPress, button, position);
        return checkAfter(Expect::Nothing, false);
    }

    QString click()
    {
        // With the left button already down, the storm releases it, and no second press is stacked
        // on a held button.
        if (m_buttons.testFlag(Qt::LeftButton)) {
            return leftButton();
        }
        const QPointF position = pressPoint();
        QString problem = leftPress(position);
        if (problem.isEmpty()) {
            problem = leftRelease(position);
        }
        return problem;
    }

    // Two presses and two releases at one point, with each of the four events checked on its own;
    // m_doubleClicks counts the pair once.
    QString doubleClick()
    {
        if (m_buttons.testFlag(Qt::LeftButton)) {
            return leftButton();
        }
        ++m_doubleClicks;
        const QPointF position = pressPoint();
        // Both presses well within the interval: the window system reports the second as a double click.
        m_quick = true;
        QString problem;
        for (int press = 0; press < 2 && problem.isEmpty(); ++press) {
            problem = leftPress(position);
            if (problem.isEmpty()) {
                problem = leftRelease(position);
            }
        }
        m_quick = false;
        return problem;
    }

    QString wheel()
    {
        const QPointF position = anyPoint();
        // A horizontal turn in 20 percent of wheel events; the vertical turn ranges from -360 to
        // 360.
        const QPoint angle(m_random.percent(20) ? m_random.between(-240, 240) : 0, m_random.between(-360, 360));
        describe(
            QStringLiteral("wheel %1, %2 at %3, %4").arg(angle.x()).arg(angle.y()).arg(position.x()).arg(position.y()));
        QWheelEvent event(position, m_window->mapToGlobal(position), QPoint(), angle, m_buttons, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // Marked spontaneous so it reaches the window as platform input does. sendEvent delivers
        // it at once, before the checks.
        QSpontaneKeyEvent::setSpontaneous(&event);
        QCoreApplication::sendEvent(m_window, &event);
        QCoreApplication::processEvents();
        return checkAfter(Expect::Nothing, false);
    }

    QString key()
    {
        // Keys that click, move the focus, or should do nothing.
        static constexpr std::array kKeys{Qt::Key_Return,  Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape,   Qt::Key_Tab,
                                          Qt::Key_Backtab, Qt::Key_0,     Qt::Key_5,     Qt::Key_A,        Qt::Key_F1,
                                          Qt::Key_F4,      Qt::Key_Left,  Qt::Key_Right, Qt::Key_Backspace};
        // One modifier at a time, or none.
        static constexpr std::array kModifiers{Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
        Qt::Key key = kKeys.at(static_cast<std::size_t>(m_random.below(static_cast<int>(kKeys.size()))));
        const Qt::KeyboardModifier modifier =
            kModifiers.at(static_cast<std::size_t>(m_random.below(static_cast<int>(kModifiers.size()))));
        // Enter and the space bar click the element with the keyboard focus, as the pointer would; keys held with
        // Ctrl or Alt do nothing.
        const bool plain = modifier == Qt::NoModifier || modifier == Qt::ShiftModifier;
        // Only Return, Enter and Space click, and only with no modifier or with Shift.
        const auto clicks = [plain](Qt::Key pressed) {
            return plain && (pressed == Qt::Key_Return || pressed == Qt::Key_Enter || pressed == Qt::Key_Space);
        };
        const std::optional<scene::ElementId> focus = m_harness.window().session().focus();
        // Turns the clicking key into Tab while the focus is on the exit picture.
        if (clicks(key) && focus == m_exit) {
            key = Qt::Key_Tab; // the exit click is tested on its own
        }
        m_expect = Expect::Nothing;
        // predictClickOn runs only for a clicking key with a focused element; otherwise nothing is
        // expected.
        const bool delivered = clicks(key) && focus.has_value() && predictClickOn(*focus);
        describe(QStringLiteral("key %1 with modifiers %2").arg(key).arg(modifier));
        QTest::keyPress(m_window, key, modifier);
        // The press is compared with the screen, because Tab and Backtab can move the focus ring.
        // The release is expected to change nothing.
        QString problem = checkAfter(delivered ? m_expect : Expect::Nothing, true);
        if (problem.isEmpty()) {
            describe(QStringLiteral("key %1 released").arg(key));
            QTest::keyRelease(m_window, key, modifier);
            problem = checkAfter(Expect::Nothing, false);
        }
        return problem;
    }

    // Touch: Qt turns an unhandled touch into the left button, pressed where the finger lands.
    QString touchBegin(QPoint position)
    {
        describe(QStringLiteral("touch begins at %1, %2").arg(position.x()).arg(position.y()));
        m_leftPress = position;
        m_pressedElement = over(position);
        advanceTime();
        // The temporary touch sequence sends its point when it is destroyed at the end of the
        // statement.
        QTest::touchEvent(m_window, m_touch.get()).press(0, position, m_window);
        return checkAfter(Expect::Nothing, false);
    }

    QString touchMove(QPoint position)
    {
        describe(QStringLiteral("touch moves to %1, %2").arg(position.x()).arg(position.y()));
        advanceTime();
        QTest::touchEvent(m_window, m_touch.get()).move(0, position, m_window);
        return checkAfter(Expect::Nothing, false);
    }

    QString touchEnd(QPoint position)
    {
        describe(QStringLiteral("touch ends at %1, %2").arg(position.x()).arg(position.y()));
        // Judged as a left release would be: begin and end over one enabled element make a click.
        const bool delivered = predictClick(position);
        advanceTime();
        QTest::touchEvent(m_window, m_touch.get()).release(0, position, m_window);
        m_pressedElement.reset();
        return checkAfter(m_expect, delivered);
    }

    QString tap()
    {
        // With any button held, the storm goes on with leftButton, which presses or releases the
        // left button.
        if (m_buttons != Qt::NoButton) {
            return leftButton();
        }
        ++m_taps;
        // pixelUnder turns the press point into the whole pixel that touch events take.
        const QPoint position = host::pixelUnder(pressPoint());
        QString problem = touchBegin(position);
        if (problem.isEmpty()) {
            problem = touchEnd(position);
        }
        return problem;
    }

    QString touchDrag()
    {
        if (m_buttons != Qt::NoButton) {
            return leftButton();
        }
        QString problem = touchBegin(host::pixelUnder(pressPoint()));
        // One to four moves to independent points, so most drags end away from where they began.
        const int moves = m_random.between(1, 4);
        for (int move = 0; move < moves && problem.isEmpty(); ++move) {
            problem = touchMove(host::pixelUnder(anyPoint()));
        }
        if (problem.isEmpty()) {
            problem = touchEnd(host::pixelUnder(anyPoint()));
        }
        return problem;
    }

    // A press on one element and the release on another, with the pointer moved between them.
    QString pressHereReleaseThere()
    {
        if (m_buttons.testFlag(Qt::LeftButton)) {
            return leftButton();
        }
        QString problem = leftPress(pressPoint());
        // The move between press and release is checked like any other move.
        if (problem.isEmpty()) {
            problem = move(anyPoint());
        }
        if (problem.isEmpty()) {
            problem = leftRelease(anyPoint());
        }
        return problem;
    }

    QString leave()
    {
        describe(QStringLiteral("pointer leaves the window"));
        // Sent to the widget, not to m_window, as a spontaneous leave from the platform.
        QEvent event(QEvent::Leave);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QCoreApplication::sendEvent(&m_harness.window(), &event);
        return checkAfter(Expect::Nothing, false);
    }

    QString resize()
    {
        host::GameWindow& window = m_harness.window();
        // A minimized or maximized window is restored instead, and that restore is not counted as
        // a resize.
        if (window.isMinimized() || window.isMaximized()) {
            return windowState(); // the player resizes a window that lies open
        }
        ++m_resizes;
        // Any size from 1 x 1 to the largest, but mostly back to one where the game can be played.
        QSize size(m_random.logBetween(1, kLargest.width()), m_random.logBetween(1, kLargest.height()));
        // Out of 100 rolls: 3 give 1 × 1, 1 gives the largest size, 56 give 100 to 120 percent of
        // the session's size, and 40 keep the log-spread size. A 640 × 480 session gets a width of
        // 640 to 768 and a height of 480 to 576.
        const int roll = m_random.below(100);
        if (roll < 3) {
            size = QSize(1, 1);
        } else if (roll < 4) {
            size = kLargest;
        } else if (roll < 60) {
            const QSize design(window.session().clientSize().width, window.session().clientSize().height);
            size = QSize(m_random.between(design.width(), design.width() * 6 / 5),
                         m_random.between(design.height(), design.height() * 6 / 5));
        }
        describe(QStringLiteral("resize to %1 x %2").arg(size.width()).arg(size.height()));
        window.resize(size);
        QCoreApplication::processEvents();
        // A size not taken counts as an event and fails at once. m_index is raised so that the
        // failure names this event.
        if (window.size() != size) {
            ++m_index;
            return failure(
                QStringLiteral("the window is %1 x %2 after the resize").arg(window.width()).arg(window.height()));
        }
        // A resize is compared with the screen every time.
        return checkAfter(Expect::Nothing, true);
    }

    QString windowState()
    {
        host::GameWindow& window = m_harness.window();
        if (window.isMinimized() || window.isMaximized()) {
            describe(QStringLiteral("restore"));
            // Restores from either minimized or maximized; otherwise the window is minimized in 70
            // percent of cases and maximized in 30.
            window.showNormal();
        } else if (m_random.percent(70)) {
            describe(QStringLiteral("minimize"));
            window.showMinimized();
        } else {
            describe(QStringLiteral("maximize"));
            window.showMaximized();
        }
        QCoreApplication::processEvents();
        // No screen is compared while the window is minimized.
        return checkAfter(Expect::Nothing, !window.isMinimized());
    }

    // Checks -------------------------------------------------------------------------------------------------

    [[nodiscard]] Watched watched() const
    {
        const logic::RoundState& state = m_harness.game().state();
        const scene::Scene& scene = m_harness.game().scene();
        // The fields in Watched's order: started, awaiting, mosche, cattura, somma.
        return {state.variables.mosche > 0.0F, !scene.enabled(m_start), state.variables.mosche, state.variables.cattura,
                state.variables.somma};
    }

    // Keeps at least four draws queued beyond those taken. With 4 queued and 2 taken, only 2
    // remain, so one pair is added, making 6 queued with 4 ahead.
    void topUpDraws()
    {
        // Two draws pose a round; one event starts at most one round.
        while (m_queuedDraws - m_harness.random().drawsTaken() < 4) {
            // n1 runs from 1 to 20, and n2 from 0 to the smaller of n1 and 19. Thus n1 - n2 stays
            // between 0 and 20, the numbers on screen; with n1 = 20, n2 is at most 19.
            const int n1 = m_random.between(1, kHighestNumber);
            m_harness.random().pose(n1, m_random.between(0, std::min(n1, kHighestNumber - 1)));
            m_queuedDraws += 2;
        }
    }

    // Checks the game after the event: the invariants, the change the event was expected to make, and the
    // screen where the event can have changed the drawing.
    QString checkAfter(Expect expect, bool compareScreen)
    {
        // Raised first, so failure's m_index - 1 is the event just described. describe at index 7
        // logs "#7", the index becomes 8, and the failure reports event 7.
        ++m_index;
        QString problem = invariants();
        if (problem.isEmpty()) {
            problem = expectedChange(expect);
        }
        // The screen is compared when the caller asks or on the periodic count, and not while the
        // window is minimized.
        if (problem.isEmpty() && (compareScreen || m_index % kScreenCheckPeriod == 0) &&
            !m_harness.window().isMinimized()) {
            problem = screenMatchesAFreshPaint();
        }
        // The baseline moves on even after a failure, so the next change is measured from this
        // event.
        m_before = watched();
        // The event may have taken draws, so the queue is topped up for the next one.
        topUpDraws();
        return problem.isEmpty() ? problem : failure(problem);
    }

    QString invariants() const
    {
        const logic::Game& game = m_harness.game();
        const scene::Scene& scene = game.scene();
        // An ended game is a failure whatever caused it.
        if (game.ended()) {
            return QStringLiteral("the game ended");
        }
        if (!m_harness.report().messages().isEmpty()) {
            return QStringLiteral("a failure was reported: ") + m_harness.report().messages().constFirst();
        }
        const bool startEnabled = scene.enabled(m_start);
        // The first number stands for all of them; the loop below requires every number to match
        // it.
        const bool numbersEnabled = scene.enabled(m_numbers.front());
        int hunters = 0;
        int fish = 0;
        for (int k = 0; k <= kHighestNumber; ++k) {
            const auto slot = static_cast<std::size_t>(k);
            if (scene.enabled(m_numbers.at(slot)) != numbersEnabled) {
                return QStringLiteral("the numbers are not all enabled alike");
            }
            // Each number must read its own value, from "0" to "20".
            if (scene.caption(m_numbers.at(slot)) != std::to_string(k)) {
                return QStringLiteral("the number %1 reads \"%2\"")
                    .arg(k)
                    .arg(QString::fromStdString(scene.caption(m_numbers.at(slot))));
            }
            hunters += scene.visible(m_hunters.at(slot)) ? 1 : 0;
            fish += scene.visible(m_fish.at(slot)) ? 1 : 0;
        }
        // Exactly one phase: either the start picture is enabled, or the numbers are.
        if (startEnabled == numbersEnabled) {
            return QStringLiteral("no phase: the start picture and the numbers are both %1")
                .arg(startEnabled ? QStringLiteral("enabled") : QStringLiteral("disabled"));
        }
        const logic::FormVariables& variables = game.state().variables;
        const bool firstRoundPosed = variables.mosche > 0.0F;
        if (numbersEnabled && !firstRoundPosed) {
            return QStringLiteral("an answer awaited before any round was posed");
        }
        if (hunters != 1) {
            return QStringLiteral("%1 hunters visible").arg(hunters);
        }
        // At most one fish, and none before the first round is posed.
        if (fish > 1 || (!firstRoundPosed && fish != 0)) {
            return QStringLiteral("%1 fish visible").arg(fish);
        }
        int faces = 0;
        for (const scene::ElementId face : m_faces) {
            faces += scene.visible(face) ? 1 : 0;
        }
        if (faces != 1) {
            return QStringLiteral("%1 faces visible").arg(faces);
        }
        if (scene.visible(m_equals) && scene.visible(m_notEquals)) {
            return QStringLiteral("the equals and not-equals signs both visible");
        }
        // The keyboard focus may rest only on the start picture, the exit picture or a number, and
        // only while that element is enabled.
        if (const std::optional<scene::ElementId> focus = m_harness.window().session().focus(); focus.has_value()) {
            const bool target = *focus == m_start || *focus == m_exit ||
                                std::find(m_numbers.begin(), m_numbers.end(), *focus) != m_numbers.end();
            if (!target || !scene.enabled(*focus)) {
                return QStringLiteral("the keyboard focus rests on %1, which does not act now")
                    .arg(QString::fromUtf8(scene.design(*focus).name));
            }
        }
        if (variables.cattura > variables.mosche) {
            return QStringLiteral("cattura %1 above mosche %2").arg(variables.cattura).arg(variables.mosche);
        }
        // Label31 reads empty before the first round and the round count afterwards: mosche 3.0
        // reads "3".
        const std::string rounds = firstRoundPosed ? std::to_string(static_cast<int>(variables.mosche)) : "";
        if (scene.caption(m_roundsCount) != rounds) {
            return QStringLiteral("Label31 reads \"%1\" with mosche %2")
                .arg(QString::fromStdString(scene.caption(m_roundsCount)))
                .arg(variables.mosche);
        }
        return {};
    }

    QString expectedChange(Expect expect) const
    {
        const Watched now = watched();
        // Starts from the state before the event. With Expect::Nothing, all five fields must be
        // unchanged.
        Watched wanted = m_before;
        if (expect == Expect::NewRound) {
            wanted.started = true;
            wanted.awaiting = true;
            wanted.mosche += 1.0F;
        } else if (expect == Expect::Answer) {
            wanted.awaiting = false;
            // One more right answer when the number equals the somma from before the click:
            // answering 7 to a somma of 7 adds 1, and answering 6 adds 0.
            wanted.cattura += static_cast<float>(*m_answered) == m_before.somma ? 1.0F : 0.0F;
        }
        if (expect == Expect::NewRound) {
            // A new round draws somma at random, so its new value is taken as it stands.
            wanted.somma = now.somma; // posed by the round
        }
        if (now.started != wanted.started || now.awaiting != wanted.awaiting || now.mosche != wanted.mosche ||
            now.cattura != wanted.cattura || now.somma != wanted.somma) {
            // Indexed by the enum's value: Nothing is 0, NewRound 1 and Answer 2.
            static constexpr std::array kExpectations{"no change", "a new round", "an answer"};
            const QString what =
                expect == Expect::Answer
                    ? QStringLiteral("the answer %1 to n1 - n2 = %2").arg(*m_answered).arg(m_before.somma)
                    : QLatin1String(kExpectations.at(static_cast<std::size_t>(expect)));
            return QStringLiteral("expected %1, but rounds %2 -> %3, caught %4 -> %5, awaiting %6 -> %7; the answer "
                                  "reads \"%8\"")
                .arg(what)
                .arg(m_before.mosche)
                .arg(now.mosche)
                .arg(m_before.cattura)
                .arg(now.cattura)
                .arg(m_before.awaiting)
                .arg(now.awaiting)
                .arg(QString::fromStdString(m_harness.caption("Label26")));
        }
        return {};
    }

    QString screenMatchesAFreshPaint()
    {
        host::GameWindow& window = m_harness.window();
        ++m_comparisons;
        // What the platform holds for the window: its backing store, not a repaint made for the asking.
        const QPaintDevice* store = window.backingStore()->paintDevice();
        // Only an image store can be compared pixel by pixel.
        if (store->devType() != QInternal::Image) {
            return QStringLiteral("the window's backing store is no image");
        }
        const QImage& screen = *static_cast<const QImage*>(store); // NOLINT(*-static-cast-downcast): checked above
        const qreal ratio = window.devicePixelRatioF();
        // The store must have the device size for the logical size at the window's ratio.
        const QSize device = host::PictureCache::deviceSize(window.size(), ratio);
        if (screen.size() != device) {
            return QStringLiteral("the screen holds %1 x %2 pixels for a window of %3 x %4")
                .arg(screen.width())
                .arg(screen.height())
                .arg(device.width())
                .arg(device.height());
        }
        // Painted in the store's own format so that rows can be compared byte for byte.
        const QImage& fresh = freshPaint(screen.format(), ratio);
        const std::optional<QRect> differing = differences(screen, fresh);
        if (!differing.has_value()) {
            return {};
        }
        // The pictures are named by seed and event index; m_index already counts this event, hence
        // the minus one.
        const QString stem = QDir::temp().filePath(QStringLiteral("storm-%1-%2").arg(m_seed).arg(m_index - 1));
        screen.save(stem + QStringLiteral("-screen.png"));
        fresh.save(stem + QStringLiteral("-fresh.png"));
        return QStringLiteral("the screen differs from a fresh paint in device pixels (%1, %2) to (%3, %4); "
                              "see %5-screen.png and %5-fresh.png")
            .arg(differing->left())
            .arg(differing->top())
            .arg(differing->right())
            .arg(differing->bottom())
            .arg(stem);
    }

    // The device pixels where two pictures of one size and format differ, if any, by their colour alone.
    static std::optional<QRect> differences(const QImage& first, const QImage& second)
    {
        // The row length in bytes, taken as one QRgb for each pixel.
        const auto lineBytes = static_cast<std::size_t>(first.width()) * sizeof(QRgb);
        QRect differing;
        for (int y = 0; y < first.height(); ++y) {
            // Rows equal byte for byte are skipped without a per-pixel pass.
            if (std::memcmp(first.constScanLine(y), second.constScanLine(y), lineBytes) == 0) {
                continue;
            }
            for (int x = 0; x < first.width(); ++x) {
                // Alpha is left out: two pixels match when their red, green and blue agree.
                if (qRgb(qRed(first.pixel(x, y)), qGreen(first.pixel(x, y)), qBlue(first.pixel(x, y))) !=
                    qRgb(qRed(second.pixel(x, y)), qGreen(second.pixel(x, y)), qBlue(second.pixel(x, y)))) {
                    // Grows the bounding rectangle; joining with the empty starting rectangle
                    // gives the first differing pixel.
                    differing |= QRect(x, y, 1, 1);
                }
            }
        }
        return differing.isNull() ? std::nullopt : std::optional(differing);
    }

    // The whole client area painted afresh by the game's own painter, kept while the scene and size stay.
    const QImage& freshPaint(QImage::Format format, qreal ratio)
    {
        const host::GameWindow& window = m_harness.window();
        const scene::Scene& scene = m_harness.game().scene();
        // The key holds the size, the ringed element or "-", and for each non-line element its
        // visibility and enabled state, plus each label's caption. A repaint happens only when one
        // of these, the format or the device size changes.
        std::string key = std::to_string(window.width()) + "x" + std::to_string(window.height()) + ":";
        const std::optional<scene::ElementId> ringed = window.session().focus();
        key += window.session().focusRingShown() && ringed.has_value() ? std::to_string(ringed->place) : "-";
        key += ':';
        for (int place = 0; place < scene.size(); ++place) {
            const scene::ElementId id{place};
            if (scene.design(id).kind == scene::ElementKind::Line) {
                continue;
            }
            key += scene.visible(id) ? 'v' : '-';
            key += scene.enabled(id) ? 'e' : '-';
            if (scene.design(id).kind == scene::ElementKind::Label) {
                key += scene.caption(id);
                key += '|';
            }
        }
        const QSize device = host::PictureCache::deviceSize(window.size(), ratio);
        if (key != m_freshKey || m_fresh.format() != format || m_fresh.size() != device) {
            ++m_freshPaints;
            // A new image is made only for a new format or size; otherwise the old one is painted
            // over.
            if (m_fresh.format() != format || m_fresh.size() != device) {
                m_fresh = QImage(device, format);
                m_fresh.setDevicePixelRatio(ratio);
            }
            // Magenta makes any part the painter leaves untouched stand out in the comparison.
            m_fresh.fill(Qt::magenta);
            QPainter painter(&m_fresh);
            // The whole client area in logical pixels, as the one region the session paints.
            const scene::PixelRect whole{0, 0, window.width(), window.height()};
            // The session's paint list for that region, drawn with a ScenePainter on the test's
            // own picture cache.
            host::ScenePainter(m_pictures)
                .paint(painter, window.session().paint(std::span(&whole, 1), ratio), window.palette());
            m_freshKey = key;
        }
        return m_fresh;
    }

    void describe(const QString& event)
    {
        // Labelled with the index of the event about to be checked.
        m_history.push_back(QStringLiteral("#%1 %2").arg(m_index).arg(event));
        // Only the last kHistory events are kept for the failure message.
        if (m_history.size() > kHistory) {
            m_history.pop_front();
        }
    }

    [[nodiscard]] QString failure(const QString& problem) const
    {
        const host::GameWindow& window = m_harness.window();
        QString message = QStringLiteral("storm seed %1, event %2: %3\nwindow %4 x %5%6; last events:")
                              .arg(m_seed)
                              .arg(m_index - 1)
                              .arg(problem)
                              .arg(window.width())
                              .arg(window.height())
                              .arg(window.isMinimized() ? QStringLiteral(", minimized") : QString());
        for (const QString& event : m_history) {
            message += QStringLiteral("\n  ") + event;
        }
        // The replay line gives the seed and the scale; the event count is not in it.
        message += QStringLiteral("\nreplay: %1=%2 QT_SCALE_FACTOR=%3")
                       .arg(QLatin1String(kSeedVariable))
                       .arg(m_seed)
                       .arg(m_harness.window().devicePixelRatioF());
        return message;
    }

    std::uint64_t m_seed;
    int m_events;
    StormRandom m_random;
    hosttest::GameHarness m_harness;
    // The QWindow behind the widget, set in the constructor.
    QWindow* m_window = nullptr;
    // A touch screen made by QTest and owned for the storm's whole run.
    const std::unique_ptr<QPointingDevice> m_touch{QTest::createTouchDevice()}; // a touch screen

    scene::ElementId m_exit;
    scene::ElementId m_start;
    // Indexed by the number shown: m_numbers[k] is the label of k.
    std::array<scene::ElementId, kHighestNumber + 1> m_numbers{};
    std::array<scene::ElementId, kHighestNumber + 1> m_hunters{};
    std::array<scene::ElementId, kHighestNumber + 1> m_fish{};
    std::array<scene::ElementId, 3> m_faces{};
    scene::ElementId m_equals;
    scene::ElementId m_notEquals;
    scene::ElementId m_roundsCount;
    std::vector<scene::ElementId> m_targets; // every label and picture

    // The number of events checked so far, which is also the index of the next event.
    int m_index = 0;
    // Only advanceTime moves it forward.
    int m_time = 0;       // the input's timestamps, in milliseconds
    bool m_quick = false; // the next events follow at once, as in a double click
    // The total draws posed since the start; topUpDraws compares it with the draws taken.
    std::size_t m_queuedDraws = 0;
    // The buttons the storm has pressed and not yet released.
    Qt::MouseButtons m_buttons;
    // Where the last left press or touch began; leftButton releases there in 40 percent of cases.
    QPointF m_leftPress;
    std::optional<scene::ElementId> m_pressedElement; // under the left press, as the player sees it
    Expect m_expect = Expect::Nothing;                // what the release about to be delivered should do
    std::optional<int> m_answered;                    // the number it answers
    // The watched state after the previous event, against which the next change is judged.
    Watched m_before;
    std::deque<QString> m_history;

    host::PictureCache m_pictures{host::BuiltInPictures::instance()};
    // Reused between comparisons while m_freshKey, the format and the size stay the same.
    QImage m_fresh;
    std::string m_freshKey;
    int m_comparisons = 0;
    int m_freshPaints = 0;
    int m_taps = 0;
    int m_doubleClicks = 0;
    int m_resizes = 0;
};

} // namespace

class InputStormTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void gameHoldsUnderAStormOfInput();
};

void InputStormTest::gameHoldsUnderAStormOfInput()
{
    // The seed and the number of events come from the environment, so a failure can be replayed.
    Storm storm(seedFromEnvironment(), eventsFromEnvironment());
    const QString problem = storm.run();
    // Fails the test with the storm's full message when a problem is found.
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

QTEST_MAIN(InputStormTest)
#include "InputStormTest.moc"

// The game in its window by keys alone, and as assistive technology sees it: the focus and its ring as drawn, Enter
// and Space as clicks, the buttons with their names and states, a click made through a button's action, and what a
// screen reader is told.
#include "ElementNames.h"
#include "GameHarness.h"

#include "art/Catalogue.h"
#include "host/Geometry.h"
#include "scene/DrawStep.h"
#include "scene/Scene.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <variant>
#include <vector>

using hosttest::GameHarness;

namespace {

constexpr double kLeastContrast = 3.0; // what a focus indicator needs against what lies around it

// The relative luminance of a colour, as contrast ratios are reckoned.
double luminance(QRgb color)
{
    const auto channel = [](int value) {
        const double v = value / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(color)) + 0.7152 * channel(qGreen(color)) + 0.0722 * channel(qBlue(color));
}

double contrast(QRgb first, QRgb second)
{
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The colours of the focus ring as the game draws it around the focused element.
std::vector<QRgb> ringColors(const host::GameWindow& window)
{
    const scene::PixelRect whole{0, 0, window.width(), window.height()};
    std::vector<QRgb> colors;
    for (const scene::DrawStep& step : window.session().paint(std::span(&whole, 1), 1.0)) {
        if (const auto* fill = std::get_if<scene::SolidFill>(&step.what)) {
            const QRgb color = qRgb(fill->color.red, fill->color.green, fill->color.blue);
            if (std::find(colors.begin(), colors.end(), color) == colors.end()) {
                colors.push_back(color);
            }
        }
    }
    return colors;
}

// The window as it is drawn, in its device pixels.
QImage drawn(host::GameWindow& window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The device pixel just outside an element's rectangle, by its right edge at mid-height, a logical pixel further out
// for each step.
QPoint besideRightEdge(const GameHarness& harness, const std::string& name, int step, qreal ratio)
{
    const QRect rect = host::qRectOf(harness.game().scene().design(harness.id(name)).rect);
    return QPoint(qRound((rect.right() + 1 + step) * ratio), qRound((rect.top() + rect.height() / 2) * ratio));
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wholeGameByKeysAlone();
    void ringIsDrawnOnlyOnceAKeyIsUsed();
    void otherKeysAndHeldKeysDoNothing();
    void ringStandsOutOnWaterAndSand();
    void buttonsAsAssistiveTechnologySeesThem();
    void pressingAButtonIsAClick();
};

void KeyboardTest::wholeGameByKeysAlone()
{
    GameHarness harness;
    host::GameWindow& window = harness.window();
    const qreal ratio = window.devicePixelRatioF();
    window.activateWindow();
    QTest::keyClick(&window, Qt::Key_Tab);
    QCOMPARE(window.session().focus(), std::optional(harness.id("Image3")));

    harness.random().pose(14, 3);
    QTest::keyClick(&window, Qt::Key_Return);
    QCOMPARE(harness.caption("Label22"), "14");
    QCOMPARE(harness.caption("Label31"), "1");
    QCOMPARE(window.session().focus(), std::optional(harness.id(testsupport::numberLabel(0))));
    for (int k = 1; k <= 11; ++k) {
        QTest::keyClick(&window, Qt::Key_Right);
    }
    QTest::keyClick(&window, Qt::Key_Left);
    QTest::keyClick(&window, Qt::Key_Right);
    QCOMPARE(window.session().focus(), std::optional(harness.id(testsupport::numberLabel(11))));
    const std::vector<QRgb> ring = ringColors(window);
    QCOMPARE(static_cast<int>(ring.size()), 2);
    // The ring is drawn around the number 11: its dark band just outside the label, its light band outside that.
    const QImage withRing = drawn(window);
    QCOMPARE(withRing.pixel(besideRightEdge(harness, testsupport::numberLabel(11), 0, ratio)), ring.front());
    QCOMPARE(withRing.pixel(besideRightEdge(harness, testsupport::numberLabel(11), 2, ratio)), ring.back());

    QTest::keyClick(&window, Qt::Key_Space);
    QCOMPARE(harness.caption("Label26"), "11");
    QCOMPARE(harness.caption("Label29"), "1");
    QVERIFY(harness.visible("Image6"));
    QCOMPARE(window.session().focus(), std::optional(harness.id("Image3")));
    const QImage afterAnswer = drawn(window);
    QCOMPARE(afterAnswer.pixel(besideRightEdge(harness, "Image3", 0, ratio)), ring.front());
    QVERIFY(afterAnswer.pixel(besideRightEdge(harness, testsupport::numberLabel(11), 0, ratio)) != ring.front());

    // Shift+Tab wraps round to the exit picture; Enter there ends the game.
    QTest::keyClick(&window, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(window.session().focus(), std::optional(harness.id("Image9")));
    QTest::keyClick(&window, Qt::Key_Enter);
    QVERIFY(harness.game().ended());
}

void KeyboardTest::ringIsDrawnOnlyOnceAKeyIsUsed()
{
    GameHarness harness;
    host::GameWindow& window = harness.window();
    const qreal ratio = window.devicePixelRatioF();
    const QImage first = drawn(window);
    harness.random().pose(7, 3);
    harness.click("Image3");
    harness.clickNumber(4);
    QCOMPARE(window.session().focus(), std::optional(harness.id("Image3")));
    QVERIFY(!window.session().focusRingShown());
    const QPoint beside = besideRightEdge(harness, "Image3", 0, ratio);
    QCOMPARE(drawn(window).pixel(beside), first.pixel(beside)); // mouse play never shows the ring

    QTest::keyClick(&window, Qt::Key_Right); // on the start picture the arrows move nothing, but it is a key
    QVERIFY(window.session().focusRingShown());
    QVERIFY(drawn(window).pixel(beside) != first.pixel(beside));
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(300, 60));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(300, 60));
    QVERIFY(!window.session().focusRingShown());
    QCOMPARE(drawn(window).pixel(beside), first.pixel(beside));
}

void KeyboardTest::otherKeysAndHeldKeysDoNothing()
{
    GameHarness harness;
    harness.random().pose(7, 3);
    host::GameWindow& window = harness.window();
    QTest::keyClick(&window, Qt::Key_Return); // no focus yet: nothing to click
    QTest::keyClick(&window, Qt::Key_Tab);
    const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = {
        {Qt::Key_Escape, {}},
        {Qt::Key_0, {}},
        {Qt::Key_A, {}},
        {Qt::Key_Up, {}},
        {Qt::Key_Down, {}},
        {Qt::Key_Backspace, {}},
        {Qt::Key_F4, Qt::AltModifier},
        {Qt::Key_Return, Qt::ControlModifier},
        {Qt::Key_Space, Qt::AltModifier},
        {Qt::Key_Q, Qt::ControlModifier},
    };
    for (const auto& [key, modifiers] : keys) {
        QTest::keyClick(&window, key, modifiers);
    }
    QCOMPARE(harness.caption("Label31"), "");
    QVERIFY(harness.enabled("Image3"));
    QCOMPARE(window.session().focus(), std::optional(harness.id("Image3")));
    QVERIFY(!harness.game().ended());
    QVERIFY(window.isVisible());
}

void KeyboardTest::ringStandsOutOnWaterAndSand()
{
    GameHarness harness;
    QTest::keyClick(&harness.window(), Qt::Key_Tab);
    const std::vector<QRgb> ring = ringColors(harness.window());
    QCOMPARE(static_cast<int>(ring.size()), 2);
    // Wherever the ring may lie on the background, one of its bands stands out from it.
    const QImage background = art::Catalogue::builtIn("sfondo", art::Catalogue::size("sfondo"), 1);
    int weakest = 0;
    double least = 100.0;
    for (int y = 0; y < background.height(); ++y) {
        for (int x = 0; x < background.width(); ++x) {
            const QRgb pixel = background.pixel(x, y);
            const double best = std::max(contrast(ring.front(), pixel), contrast(ring.back(), pixel));
            weakest += best < kLeastContrast ? 1 : 0;
            least = std::min(least, best);
        }
    }
    QVERIFY2(weakest == 0, qPrintable(QStringLiteral("%1 pixels, down to %2:1").arg(weakest).arg(least)));
}

void KeyboardTest::buttonsAsAssistiveTechnologySeesThem()
{
    GameHarness harness;
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&harness.window());
    QVERIFY(window != nullptr);
    QCOMPARE(window->text(QAccessible::Description), QStringLiteral("Contalino: sottrazioni sulla linea dei numeri"));
    QCOMPARE(window->childCount(), 24);
    std::vector<QString> names;
    std::vector<bool> enabled;
    for (int i = 0; i < 23; ++i) {
        QAccessibleInterface* button = window->child(i);
        QCOMPARE(button->role(), QAccessible::Button);
        QCOMPARE(window->indexOfChild(button), i);
        QCOMPARE(button->parent(), window);
        names.push_back(button->text(QAccessible::Name));
        enabled.push_back(!button->state().disabled);
        QVERIFY(button->rect().isValid());
    }
    std::vector<QString> expectedNames{QStringLiteral("PRONTI PER LA CATTURA!")};
    std::vector<bool> expectedEnabled{true};
    for (int k = 0; k <= 20; ++k) {
        expectedNames.push_back(QString::number(k));
        expectedEnabled.push_back(false);
    }
    expectedNames.push_back(QStringLiteral("SONO STANCO! VADO A DORMIRE!"));
    expectedEnabled.push_back(true);
    QCOMPARE(names, expectedNames);
    QCOMPARE(enabled, expectedEnabled);
    QCOMPARE(window->child(23)->role(), QAccessible::Notification);
    // The button's place on the screen is the element's.
    const QRect start = host::qRectOf(harness.game().scene().design(harness.id("Image3")).rect);
    QCOMPARE(window->child(0)->rect(), QRect(harness.window().mapToGlobal(start.topLeft()), start.size()));

    // The focus follows the game's.
    harness.window().setFocus();
    QTest::keyClick(&harness.window(), Qt::Key_Tab);
    QTest::keyClick(&harness.window(), Qt::Key_Tab);
    QCOMPARE(window->focusChild(), window->child(22));
}

void KeyboardTest::pressingAButtonIsAClick()
{
    GameHarness harness;
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&harness.window());
    QAccessibleInterface* start = window->child(0);
    QVERIFY(start->actionInterface() != nullptr);
    QCOMPARE(start->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});

    harness.random().pose(14, 3);
    start->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(harness.caption("Label31"), "1");
    QVERIFY(start->state().disabled);
    QVERIFY(!window->child(1)->state().disabled);
    QCOMPARE(window->child(23)->text(QAccessible::Name), QStringLiteral("14 - 3"));

    window->child(12)->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); // the number 11
    QCOMPARE(harness.caption("Label29"), "1");
    QCOMPARE(window->child(23)->text(QAccessible::Name), QStringLiteral("14 - 3 = 11. PESCIOLINI CATTURATI: 1 SU 1"));
    // A resting number's action clicks nothing.
    window->child(5)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(harness.caption("Label26"), "11");
}

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"

// The failures that end the game: an element the game cannot find as it starts, an error escaping the load event or a
// click handler. Each stops the game at the failing step, is reported once, and ends the program with status 1; the
// window is never shown when the game fails before it starts, and no event after the failure is handled.
#include "ElementNames.h"
#include "EventCounter.h"
#include "EventLoop.h"
#include "FixedClock.h"
#include "GameHarness.h"
#include "ScriptedRandom.h"

#include "host/GameWindow.h"
#include "host/Lifetime.h"
#include "host/Startup.h"
#include "logic/RoundState.h"
#include "scene/LayoutTable.h"
#include "scene/Scene.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using hosttest::runEventLoop;
using hosttest::runGuarded;

// Everything the player could see change: each element's Visible, Enabled and caption.
std::vector<std::string> snapshot(const scene::Scene& scene)
{
    std::vector<std::string> states;
    for (int place = 0; place < scene.size(); ++place) {
        const scene::ElementId id{place};
        if (scene.design(id).kind == scene::ElementKind::Line) {
            continue;
        }
        std::string state = scene.visible(id) ? "v" : "-";
        state += scene.enabled(id) ? "e" : "-";
        if (scene.design(id).kind == scene::ElementKind::Label) {
            state += scene.caption(id);
        }
        states.push_back(state);
    }
    return states;
}

// The faults forced inside a click handler.
enum class Fault {
    ArithmeticInNewRound,  // the generator's draw is a signalling NaN
    BoundsInAnswer,        // the hunter's place is beyond the lists when a number is clicked
    ArithmeticInCountCatch // the catch counter holds a signalling NaN when the right number is clicked
};

constexpr int kN1 = 9;
constexpr int kN2 = 4;
constexpr int kSomma = kN1 - kN2;
constexpr int kWrong = 2;
constexpr float kBeyondTheLists = 25.0F;

} // namespace

Q_DECLARE_METATYPE(Fault)

class FailureTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void errorBeforeTheWindowShowsEndsTheGameThere_data();
    void errorBeforeTheWindowShowsEndsTheGameThere();
    void errorInAClickHandlerStopsItThereAndEndsTheGame_data();
    void errorInAClickHandlerStopsItThereAndEndsTheGame();
};

void FailureTest::errorBeforeTheWindowShowsEndsTheGameThere_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("message");
    // The start picture is looked up as the game is made, before anything runs.
    QTest::newRow("no start picture") << "Image3" << -1 << "element error: no element named Image3";
    // The fish above 7 is looked up by the load event as it fills the fish list.
    QTest::newRow("no fish above 7") << "Image2" << 7 << "element error: no element Image2(7)";
}

void FailureTest::errorBeforeTheWindowShowsEndsTheGameThere()
{
    QFETCH(QString, missing);
    QFETCH(int, index);
    QFETCH(QString, message);
    std::vector<scene::ElementDesign> table(scene::layoutTable().begin(), scene::layoutTable().end());
    std::erase_if(table, [&missing, index](const scene::ElementDesign& design) {
        return QString::fromUtf8(design.name.data(), static_cast<qsizetype>(design.name.size())) == missing &&
               design.index == index;
    });
    hosttest::RecordingReport report;
    host::Lifetime lifetime(report);
    host::GameWindow window(lifetime, scene::Scene(scene::layoutForm(), table),
                            std::make_unique<testsupport::ScriptedRandom>(),
                            std::make_unique<testsupport::FixedClock>());
    const logic::Game& game = window.session().game();
    hosttest::EventCounter shows(QEvent::Show);
    hosttest::EventCounter paints(QEvent::Paint);
    window.installEventFilter(&shows);
    window.installEventFilter(&paints);

    const int status = runGuarded([&window] { return host::runGame(window); });

    QCOMPARE(status, host::Lifetime::kStatusFailed);
    QCOMPARE(report.messages(), QStringList{message});
    QVERIFY(!window.isVisible());
    QCOMPARE(shows.count(), 0);
    QCOMPARE(paints.count(), 0);
    // Stopped before the load event hid anything: the hunters are all still there, the score as designed.
    for (int k = 0; k <= 20; ++k) {
        QVERIFY(game.scene().visible(game.scene().find("Image1", k)));
    }
    QCOMPARE(game.scene().caption(game.scene().find("Label29")), "999");
}

void FailureTest::errorInAClickHandlerStopsItThereAndEndsTheGame_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("kind");
    QTest::newRow("arithmetic error posing a round") << Fault::ArithmeticInNewRound << "arithmetic error";
    QTest::newRow("index out of bounds moving the hunter") << Fault::BoundsInAnswer << "index out of bounds";
    QTest::newRow("arithmetic error counting a catch") << Fault::ArithmeticInCountCatch << "arithmetic error";
}

void FailureTest::errorInAClickHandlerStopsItThereAndEndsTheGame()
{
    QFETCH(Fault, fault);
    QFETCH(QString, kind);
    hosttest::GameHarness harness;
    logic::FormVariables& variables = harness.game().state().variables;
    std::string failing = "Image3";
    if (fault == Fault::ArithmeticInNewRound) {
        harness.random().queue({std::numeric_limits<double>::signaling_NaN()});
    } else {
        harness.random().pose(kN1, kN2);
        harness.random().pose(kN1, kN2);
        harness.click("Image3");
        failing = testsupport::numberLabel(fault == Fault::BoundsInAnswer ? kWrong : kSomma);
        if (fault == Fault::BoundsInAnswer) {
            variables.n1 = kBeyondTheLists;
        } else {
            variables.cattura = std::numeric_limits<float>::signaling_NaN();
        }
    }
    std::vector<std::string> atTheEnd;
    QObject::connect(&harness.lifetime(), &host::Lifetime::ending,
                     [&harness, &atTheEnd] { atTheEnd = snapshot(harness.game().scene()); });

    const int status = runEventLoop([&harness, &failing] {
        harness.click(failing);
        // Whatever comes after the failure is not handled.
        harness.click("Image3");
        harness.clickNumber(kSomma);
        harness.click("Image9");
    });

    QCOMPARE(status, host::Lifetime::kStatusFailed);
    QCOMPARE(harness.report().messages().size(), 1);
    QVERIFY2(harness.report().messages().front().startsWith(kind), qPrintable(harness.report().messages().front()));
    QVERIFY(!harness.window().isVisible());
    QVERIFY(snapshot(harness.game().scene()) == atTheEnd);

    // The handler stopped at its failing step: what came before is done, nothing after.
    switch (fault) {
    case Fault::ArithmeticInNewRound:
        // Posing the problem failed: the round was counted and the numbers enabled, nothing posed is shown.
        QVERIFY(!harness.enabled("Image3"));
        QCOMPARE(harness.caption("Label31"), "1");
        QVERIFY(harness.enabled("Label1"));
        QCOMPARE(harness.caption("Label22"), "");
        for (int k = 0; k <= 20; ++k) {
            QVERIFY(!harness.visible("Image1", k));
        }
        QVERIFY(!harness.visible("Label23"));
        break;
    case Fault::BoundsInAnswer:
        // Hiding the hunter failed: the start picture is enabled again, the hunter has not moved.
        QVERIFY(harness.enabled("Image3"));
        QVERIFY(harness.visible("Image1", kN1));
        QVERIFY(!harness.visible("Image1", kWrong));
        QVERIFY(harness.enabled("Label1"));
        QCOMPARE(harness.caption("Label26"), "");
        break;
    case Fault::ArithmeticInCountCatch:
        // Counting the catch failed: the answer is written and the numbers closed, the score and faces untouched.
        QVERIFY(harness.visible("Image1", kSomma));
        QCOMPARE(harness.caption("Label26"), std::to_string(kSomma));
        QVERIFY(!harness.enabled("Label1"));
        QCOMPARE(harness.caption("Label29"), "");
        QVERIFY(harness.visible("Image4"));
        QVERIFY(!harness.visible("Image6"));
        break;
    }
}

QTEST_MAIN(FailureTest)
#include "FailureTest.moc"

// Whole games played against the in-memory scene: start-up, rounds, answers, exit and the errors that stop a step.
#include "ElementNames.h"
#include "FixedClock.h"
#include "Problems.h"
#include "RecordingScene.h"
#include "ScriptedRandom.h"

#include "logic/Clock.h"
#include "logic/Handlers.h"
#include "logic/ProgramControl.h"
#include "logic/RoundState.h"
#include "logic/RuleError.h"
#include "logic/SeededRandom.h"
#include "scene/HitTest.h"
#include "scene/RuntimeError.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using logic::RuleError;
using logic::RuleFault;
using Names = std::set<std::string>;
using testsupport::drawsFor;
using testsupport::FixedClock;
using testsupport::numbered;
using testsupport::ScriptedRandom;

// Counts end requests instead of ending the process, so an exit click can be checked and repeated
// within one test.
class RecordingProgram final : public logic::ProgramControl {
public:
    void endProgram() override { ++m_endRequests; }
    int m_endRequests = 0;
};

// m_scene comes before m_recorder, and both come before m_handlers, which is built from them in
// that order. The handlers write through the recorder, which logs each operation and passes it on
// to m_scene, so tests read m_scene to see the results. The constructor runs formLoad, so each
// test starts after the load event.
class Game : public ::testing::Test {
protected:
    Game() { m_handlers.formLoad(); }

    // Queues the draws that make drawsFor's pair n1 and n2, then clicks the start picture by its
    // middle point, the way a window click would reach it.
    void newRound(int n1, int n2)
    {
        m_random.queue(drawsFor(n1, n2));
        click("Image3");
    }

    // Clicks the middle of the element's rectangle as the window delivers it: to the element hit, if enabled.
    void click(const std::string& name, int index = -1)
    {
        // A negative index names a plain element, and any other index names a member of an array,
        // as Image1 with index 5.
        const auto id = index < 0 ? m_scene.find(name) : m_scene.find(name, index);
        const auto& rect = m_scene.design(id).rect;
        // Integer halves give the middle point: left 10 and width 31 put x at 25.
        clickAt(rect.left + rect.width / 2, rect.top + rect.height / 2);
    }
    // The number k is the label one past it: 0 is Label1 and 20 is Label21.
    void clickNumber(int k) { click(numbered("Label", k + 1)); }

    void clickAt(int x, int y)
    {
        const auto target = scene::hitTest(m_scene, x, y);
        // The handler's Handled result is thrown away. A click on a disabled element, or on no
        // element, is lost just as the window would lose it.
        if (target && m_scene.enabled(*target)) {
            static_cast<void>(m_handlers.click(*target));
        }
    }

    // Every visible label and picture, as "Label26" or "Image1(5)".
    [[nodiscard]] Names visiblePicturesAndLabels() const
    {
        Names names;
        // Element ids are places 0 to size minus 1, so this loop visits each element once. Lines
        // are left out because they are neither labels nor pictures.
        for (int place = 0; place < m_scene.size(); ++place) {
            const scene::ElementId id{place};
            const auto& design = m_scene.design(id);
            if (design.kind != scene::ElementKind::Line && m_scene.visible(id)) {
                names.insert(testsupport::displayName(design));
            }
        }
        return names;
    }

    [[nodiscard]] std::string caption(const std::string& name) const { return m_scene.caption(m_scene.find(name)); }
    [[nodiscard]] bool enabled(const std::string& name) const { return m_scene.enabled(m_scene.find(name)); }
    // Counts the enabled number labels Label1 to Label21, giving a result from 0 to 21.
    [[nodiscard]] int enabledNumbers() const
    {
        int count = 0;
        for (int n = 1; n <= 21; ++n) {
            count += enabled(numbered("Label", n)) ? 1 : 0;
        }
        return count;
    }

    // The labels and decorations that no handler hides.
    [[nodiscard]] static Names alwaysVisible()
    {
        // Besides these, the loop below adds all 21 number labels.
        Names names{"Image3",  "Image9",  "Image10", "Image11", "Image12", "Image13", "Image14", "Image15",
                    "Label22", "Label24", "Label26", "Label27", "Label28", "Label29", "Label30", "Label31"};
        for (int n = 1; n <= 21; ++n) {
            names.insert(numbered("Label", n));
        }
        return names;
    }
    [[nodiscard]] static Names with(Names names, const Names& more)
    {
        names.insert(more.begin(), more.end());
        return names;
    }

    scene::Scene m_scene = scene::Scene::fromLayout();
    RecordingScene m_recorder{m_scene};
    logic::RoundState m_state;
    ScriptedRandom m_random;
    FixedClock m_clock;
    RecordingProgram m_program;
    logic::Handlers m_handlers{m_state, m_recorder, m_random, m_clock, m_program};
};

TEST_F(Game, StartUpShowsTheHunterOnTwentyAndNothingReacts)
{
    EXPECT_EQ(visiblePicturesAndLabels(), with(alwaysVisible(), {"Image1(20)", "Image4"}));
    EXPECT_EQ(caption("Label29"), "");
    EXPECT_EQ(caption("Label31"), "");
    EXPECT_EQ(enabledNumbers(), 0);
    EXPECT_TRUE(enabled("Image3"));
    const logic::FormVariables& vars = m_state.variables;
    EXPECT_EQ(vars.n1 + vars.n2 + vars.somma + vars.mosche + vars.cattura, 0.0F);
    for (int k = 0; k <= 20; ++k) {
        // Slot k of each list holds member k of its picture array, for k from 0 to 20.
        EXPECT_EQ(m_state.cacciatore.at(k), m_scene.find("Image1", k));
        EXPECT_EQ(m_state.pesci.at(k), m_scene.find("Image2", k));
    }
    // Index 21 is accepted by the lists but its slot is empty. A later test relies on this.
    EXPECT_TRUE(m_state.cacciatore.empty(21));
    EXPECT_TRUE(m_state.pesci.empty(21));
}

TEST_F(Game, ANewRoundPosesTheSubtractionSeededByTheClock)
{
    // 8 minus 3 puts the hunter on 8 and the fish on 5. Label31, the round count, becomes "1". The
    // generator is seeded once, with the clock's seconds since midnight.
    newRound(8, 3);
    EXPECT_EQ(visiblePicturesAndLabels(),
              with(alwaysVisible(), {"Image1(8)", "Image2(5)", "Image4", "Image7", "Label23"}));
    EXPECT_EQ(caption("Label22"), "8");
    EXPECT_EQ(caption("Label24"), "3");
    EXPECT_EQ(caption("Label26"), "");
    EXPECT_EQ(caption("Label31"), "1");
    EXPECT_EQ(caption("Label29"), "");
    EXPECT_EQ(enabledNumbers(), 21);
    EXPECT_FALSE(enabled("Image3"));
    EXPECT_EQ(m_random.seeds(), std::vector<float>{m_clock.secondsSinceMidnight()});
}

TEST_F(Game, ARightAnswerCatchesTheFish)
{
    newRound(8, 3);
    // 5 is right, so the hunter moves to 5 and Image6 shows. The catch count in Label29 becomes
    // "1", and the numbers are locked until the start picture is clicked again.
    clickNumber(5);
    EXPECT_EQ(visiblePicturesAndLabels(),
              with(alwaysVisible(), {"Image1(5)", "Image2(5)", "Image6", "Image7", "Label23"}));
    EXPECT_EQ(caption("Label26"), "5");
    EXPECT_EQ(caption("Label29"), "1");
    EXPECT_EQ(m_state.variables.cattura, 1.0F);
    EXPECT_EQ(enabledNumbers(), 0);
    EXPECT_TRUE(enabled("Image3"));
}

TEST_F(Game, AWrongAnswerLetsTheFishEscape)
{
    newRound(8, 3);
    // 6 is wrong, so the hunter moves to 6 while the fish stays on 5. Image5 and Image8 show, and
    // no catch is written.
    clickNumber(6);
    EXPECT_EQ(visiblePicturesAndLabels(),
              with(alwaysVisible(), {"Image1(6)", "Image2(5)", "Image5", "Image8", "Label23"}));
    EXPECT_EQ(caption("Label26"), "6");
    EXPECT_EQ(caption("Label29"), "");
    EXPECT_EQ(m_state.variables.cattura, 0.0F);
    EXPECT_EQ(enabledNumbers(), 0);
    EXPECT_TRUE(enabled("Image3"));
}

TEST_F(Game, AnsweringZeroWritesZeroAfterTheSign)
{
    // 8 minus 8 makes 0 the right answer. In the second round 0 is wrong for 8 minus 3, yet it is
    // still written as "0".
    newRound(8, 8);
    clickNumber(0);
    EXPECT_EQ(caption("Label26"), "0");
    EXPECT_EQ(caption("Label29"), "1");
    EXPECT_TRUE(visiblePicturesAndLabels().contains("Image6"));

    newRound(8, 3);
    clickNumber(0);
    EXPECT_EQ(caption("Label26"), "0");
    EXPECT_TRUE(visiblePicturesAndLabels().contains("Image8"));
}

TEST_F(Game, ClickingTheHuntersOwnNumberKeepsItThere)
{
    // 7 minus 0 leaves the fish on 7 beside the hunter, so clicking 7 keeps the hunter in place
    // and catches. Against 7 minus 2, the same click is wrong.
    newRound(7, 0);
    clickNumber(7);
    EXPECT_TRUE(visiblePicturesAndLabels().contains("Image1(7)"));
    EXPECT_EQ(caption("Label29"), "1");

    newRound(7, 2);
    clickNumber(7);
    EXPECT_EQ(visiblePicturesAndLabels(),
              with(alwaysVisible(), {"Image1(7)", "Image2(5)", "Image5", "Image8", "Label23"}));
}

TEST_F(Game, ClicksInTheWrongPhaseDoNothing)
{
    const Names before = visiblePicturesAndLabels();
    clickNumber(20); // before the first round
    EXPECT_EQ(visiblePicturesAndLabels(), before);
    EXPECT_EQ(caption("Label26"), "");

    newRound(8, 3);
    click("Image3"); // while the answer is awaited
    EXPECT_EQ(m_state.variables.mosche, 1.0F);
    EXPECT_EQ(m_random.seeds().size(), 1U);

    clickNumber(6);
    // With the log cleared, an empty log after two more answers proves the outcome phase ran no
    // scene operation at all.
    m_recorder.clearLog();
    clickNumber(5); // once the outcome is shown
    clickNumber(6);
    EXPECT_TRUE(m_recorder.log().empty());
    EXPECT_EQ(caption("Label26"), "6");

    // The lowest edge of the number 0 lies over the exit picture: while the number is disabled the click is lost.
    const auto& zero = m_scene.design(m_scene.find("Label1")).rect;
    // The last row inside Label1's rectangle overlaps the exit picture. The hit goes to the
    // disabled number, so no end request is made.
    clickAt(zero.left + zero.width / 2, zero.bottom() - 1);
    EXPECT_EQ(m_program.m_endRequests, 0);
}

TEST_F(Game, ANewRoundAfterAnOutcomeRestoresTheWaitingFace)
{
    newRound(8, 3);
    clickNumber(6);
    newRound(3, 1);
    EXPECT_EQ(visiblePicturesAndLabels(),
              with(alwaysVisible(), {"Image1(3)", "Image2(2)", "Image4", "Image7", "Label23"}));
    EXPECT_EQ(caption("Label26"), "");
    // Round one was answered wrong and round two right. Round three, 20 minus 0, is then answered
    // right, so there are 3 rounds and 2 catches.
    EXPECT_EQ(caption("Label31"), "2");
    clickNumber(2);
    newRound(20, 0);
    EXPECT_EQ(visiblePicturesAndLabels(),
              with(alwaysVisible(), {"Image1(20)", "Image2(20)", "Image4", "Image7", "Label23"}));
    clickNumber(20);
    EXPECT_EQ(caption("Label26"), "20");
    EXPECT_EQ(caption("Label29"), "2");
}

TEST_F(Game, ExitAsksTheProgramToEndFromAnyPhase)
{
    m_recorder.clearLog();
    // Exit changes no element, so the log stays empty, and it works both before any round and
    // while an answer is awaited.
    click("Image9");
    EXPECT_EQ(m_program.m_endRequests, 1);
    EXPECT_TRUE(m_recorder.log().empty());
    newRound(4, 1);
    click("Image9");
    EXPECT_EQ(m_program.m_endRequests, 2);
}

TEST_F(Game, OnlyTheStartPictureTheExitPictureAndTheNumbersHaveClickHandlers)
{
    std::map<std::string, logic::Handled> handled;
    for (int place = 0; place < m_scene.size(); ++place) {
        const scene::ElementId id{place};
        // Handlers::click is called directly on every element, so no enabled check applies. Posing
        // before each click keeps a round start on Image3 from using up the draws.
        m_random.pose(8, 3); // in case the element starts a round
        if (const logic::Handled kind = m_handlers.click(id); kind != logic::Handled::Nothing) {
            handled.emplace(testsupport::displayName(m_scene.design(id)), kind);
        }
    }
    std::map<std::string, logic::Handled> expected{{"Image3", logic::Handled::NewRound},
                                                   {"Image9", logic::Handled::Exit}};
    std::vector<scene::ElementId> inSceneOrder{m_scene.find("Image3")};
    for (int k = 0; k <= 20; ++k) {
        expected.emplace(testsupport::numberLabel(k), logic::Handled::Answer);
        inSceneOrder.push_back(m_scene.find(testsupport::numberLabel(k)));
    }
    inSceneOrder.push_back(m_scene.find("Image9"));
    EXPECT_EQ(handled, expected);
    EXPECT_EQ(m_handlers.clickable(), inSceneOrder) << "the start picture, the numbers 0 to 20, the exit picture";
}

TEST_F(Game, EachNumberAnswersItsOwnPosition)
{
    for (int k = 0; k <= 20; ++k) {
        // n2 is n1 minus k, so the right answer is k. For k 0 this is 1 minus 1, and for k 20 it
        // is 20 minus 0.
        const int n1 = std::max(k, 1);
        newRound(n1, n1 - k); // the fish waits on k
        EXPECT_EQ(m_handlers.click(m_scene.find(testsupport::numberLabel(k))), logic::Handled::Answer);
        EXPECT_TRUE(m_scene.visible(m_scene.find("Image1", k))) << k;
        EXPECT_TRUE(m_scene.visible(m_scene.find("Image6"))) << k;
        EXPECT_EQ(caption("Label26"), std::to_string(k));
    }
}

TEST(WholeGames, CatchesNeverOutnumberRoundsAndTheScoreLineTellsBoth)
{
    scene::Scene scene = scene::Scene::fromLayout();
    logic::RoundState state;
    logic::SeededRandom random;
    FixedClock clock;
    RecordingProgram program;
    logic::Handlers handlers(state, scene, random, clock, program);
    handlers.formLoad();

    // Each round, an even first draw gives the right sum, and otherwise a second draw modulo 21 is
    // answered. That second value may also be right, so rights counts the answers as they compare.
    std::mt19937 child(7); // a child who answers at random, often right
    int rights = 0;
    constexpr int kRounds = 300;
    for (int round = 1; round <= kRounds; ++round) {
        // Moving the clock 1.5 seconds each round gives each round a different seed for the seeded
        // generator.
        clock.advance(1.5F);
        handlers.newRound();
        const int somma = static_cast<int>(state.variables.somma);
        const int answer = child() % 2 == 0 ? somma : static_cast<int>(child() % 21);
        handlers.answer(answer);
        rights += answer == somma ? 1 : 0;
        ASSERT_LE(state.variables.cattura, state.variables.mosche);
        ASSERT_EQ(scene.caption(scene.find("Label31")), std::to_string(round));
    }
    EXPECT_EQ(state.variables.cattura, static_cast<float>(rights));
    EXPECT_EQ(scene.caption(scene.find("Label29")), std::to_string(rights));
}

// Errors stop a handler at the failing step: what came before stays done, nothing after it happens.
TEST_F(Game, AnIndexOutsideTheListsStopsTheAnswerBeforeTheHunterMoves)
{
    newRound(8, 3);
    // Index 22 lies beyond both lists and raises a Bounds fault. The only logged step is
    // re-enabling the start picture, which comes before the hunter is moved.
    m_state.variables.n1 = 22.0F;
    m_recorder.clearLog();
    try {
        clickNumber(5);
        FAIL() << "no error was raised";
    } catch (const RuleError& error) {
        EXPECT_EQ(error.fault(), RuleFault::Bounds);
    }
    EXPECT_EQ(m_recorder.log(), std::vector<std::string>{"Enabled Image3 1"});

    // Index 21 passes the bounds check, but its slot is empty, so the element lookup raises an
    // ElementError at the same step.
    m_state.variables.n1 = 21.0F; // a valid index whose slot is empty
    m_recorder.clearLog();
    EXPECT_THROW(clickNumber(5), scene::ElementError);
    EXPECT_EQ(m_recorder.log(), std::vector<std::string>{"Enabled Image3 1"});
}

TEST_F(Game, AnArithmeticErrorInCountingStopsTheRoundAfterTheSumIsStored)
{
    // A signaling NaN in the round count makes counting raise. The log shows the start picture
    // disabled first and Image8 hidden last, 44 operations in all, and no seed taken, so seeding
    // comes after the failing count.
    m_state.variables.mosche = std::numeric_limits<float>::signaling_NaN();
    m_random.queue(drawsFor(8, 3));
    m_recorder.clearLog();
    try {
        click("Image3");
        FAIL() << "no error was raised";
    } catch (const RuleError& error) {
        EXPECT_EQ(error.fault(), RuleFault::Arithmetic);
    }
    const std::vector<std::string>& log = m_recorder.log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "Enabled Image3 0");
    EXPECT_EQ(log.back(), "Visible Image8 0"); // the step before the count; the caption of Label31 never comes
    EXPECT_EQ(log.size(), 1U + 42U + 1U);
    EXPECT_TRUE(m_random.seeds().empty());
}

TEST_F(Game, AnArithmeticErrorInCountingACatchLeavesTheScoreUnwritten)
{
    newRound(8, 3);
    // The right answer 5 reaches the catch count and fails there. Label29 stays blank and the
    // waiting face Image4 is still shown, while the numbers were already locked before judging.
    m_state.variables.cattura = std::numeric_limits<float>::signaling_NaN();
    EXPECT_THROW(clickNumber(5), RuleError);
    EXPECT_EQ(caption("Label29"), "");
    EXPECT_TRUE(visiblePicturesAndLabels().contains("Image4")); // the faces were not reached
    EXPECT_EQ(enabledNumbers(), 0);                             // the step before judging was done
}

TEST_F(Game, AFailingElementOperationStopsTheHandlerThere)
{
    newRound(8, 3);
    // The recorder throws when Image5 is shown, which is the wrong-answer outcome for 6. Image4
    // was already hidden, and Image8 was never shown.
    m_recorder.failOn("Visible", "Image5");
    EXPECT_THROW(clickNumber(6), scene::ElementError);
    EXPECT_FALSE(visiblePicturesAndLabels().contains("Image4")); // the step before was done
    EXPECT_FALSE(visiblePicturesAndLabels().contains("Image8")); // the steps after were not
}

} // namespace

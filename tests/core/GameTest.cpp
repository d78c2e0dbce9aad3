// One run of the game as a host drives it: which clicks reach a handler, and how the game ends, played out or
// stopped by an error, told to the host once.
#include "FixedClock.h"
#include "ScriptedRandom.h"

#include "logic/Game.h"
#include "logic/GameEnd.h"
#include "scene/ClickGesture.h"
#include "scene/LayoutTable.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps each end notice as a string, "played" or "failed: " followed by the message, so a test can
// check both how the game ended and that it was told only once.
class RecordingEnd final : public logic::GameEnd {
public:
    void played() override { m_notices.emplace_back("played"); }
    void failed(std::string_view message) override { m_notices.push_back("failed: " + std::string(message)); }
    std::vector<std::string> m_notices;
};

// Builds a Game over the given scene, the whole layout by default, with a ScriptedRandom, a
// FixedClock and m_end. m_end is declared before m_game, so it is destroyed after the game it was
// handed to.
class GameRun : public ::testing::Test {
protected:
    explicit GameRun(scene::Scene scene = scene::Scene::fromLayout())
    {
        auto random = std::make_unique<testsupport::ScriptedRandom>();
        // The raw pointer is taken before ownership moves into the game, and it stays usable only
        // while m_game lives.
        m_random = random.get();
        m_game = std::make_unique<logic::Game>(std::move(scene), std::move(random),
                                               std::make_unique<testsupport::FixedClock>(), m_end);
    }

    [[nodiscard]] scene::ElementId id(const std::string& name) const { return m_game->scene().find(name); }
    // Poses the two numbers for the next draw, then clicks the start picture through Game::click,
    // which takes no point and so skips hit testing.
    void newRound(int n1, int n2)
    {
        m_random->pose(n1, n2);
        m_game->click(id("Image3"));
    }

    RecordingEnd m_end;
    testsupport::ScriptedRandom* m_random = nullptr;
    std::unique_ptr<logic::Game> m_game;
};

TEST_F(GameRun, StartsUnseenAndDeliversClicksOnlyToEnabledElements)
{
    m_game->start();
    EXPECT_TRUE(m_game->takeChanged().empty()) << "the load event's changes are the first picture";
    // Label6 is the number 5. Before any round it is disabled, so the click changes neither the
    // count of rounds nor the changes taken.
    m_game->click(id("Label6"));
    EXPECT_EQ(m_game->state().variables.mosche, 0.0F) << "the numbers rest before the first round";
    EXPECT_TRUE(m_game->takeChanged().empty());

    newRound(8, 3);
    EXPECT_EQ(m_game->state().variables.mosche, 1.0F);
    m_game->click(id("Image3"));
    EXPECT_EQ(m_game->state().variables.mosche, 1.0F) << "the start picture rests while an answer is awaited";
    // The number 5 is the right answer to 8 minus 3, so the catch count goes from 0 to 1.
    m_game->click(id("Label6"));
    EXPECT_EQ(m_game->state().variables.cattura, 1.0F);
    EXPECT_TRUE(m_end.m_notices.empty());
}

TEST_F(GameRun, TheExitPictureEndsTheGameOnceAndNothingActsAfterwards)
{
    m_game->start();
    m_game->click(id("Image9"));
    ASSERT_TRUE(m_game->ended());
    m_random->pose(8, 3);
    m_game->click(id("Image3"));
    m_game->close();
    m_game->fail("late");
    EXPECT_EQ(m_game->state().variables.mosche, 0.0F);
    EXPECT_EQ(m_end.m_notices, std::vector<std::string>{"played"});
}

TEST_F(GameRun, AnErrorEscapingAHandlerEndsTheGameWithItsMessage)
{
    m_game->start();
    // A signaling NaN as the next draw makes the round's arithmetic fail inside the handler. The
    // game turns this into its one failure notice.
    m_random->queue({std::numeric_limits<double>::signaling_NaN()});
    m_game->click(id("Image3"));
    ASSERT_EQ(m_end.m_notices.size(), 1U);
    // rfind from position 0 only matches at the start, so this checks that the notice begins with
    // the prefix.
    EXPECT_EQ(m_end.m_notices.front().rfind("failed: arithmetic error", 0), 0U) << m_end.m_notices.front();
    m_game->click(id("Image9"));
    EXPECT_EQ(m_end.m_notices.size(), 1U) << "no event is handled after the end";
}

TEST_F(GameRun, ClosingTheWindowEndsTheGameAsPlayed)
{
    m_game->start();
    m_game->close();
    EXPECT_TRUE(m_game->ended());
    EXPECT_EQ(m_end.m_notices, std::vector<std::string>{"played"});
}

// A layout that lacks the start picture.
std::vector<scene::ElementDesign> withoutStartPicture()
{
    // Copies the whole layout table and drops every row named Image3, keeping the others in order.
    std::vector<scene::ElementDesign> table(scene::layoutTable().begin(), scene::layoutTable().end());
    std::erase_if(table, [](const scene::ElementDesign& design) { return design.name == "Image3"; });
    return table;
}

class BrokenLayout : public GameRun {
protected:
    // The base constructor runs before any non-static member of this class. m_table is static
    // inline so that it already exists when the scene is built from it.
    BrokenLayout() : GameRun(scene::Scene(scene::layoutForm(), m_table)) {}
    static inline const std::vector<scene::ElementDesign> m_table = withoutStartPicture();
};

TEST_F(BrokenLayout, AnElementTheHandlersNeedMissingEndsTheGameAsItStarts)
{
    // Building the game looks up no element. The missing Image3 is only found to be missing by
    // start.
    EXPECT_FALSE(m_game->ended()) << "nothing is looked up before the start";
    m_game->start();
    ASSERT_TRUE(m_game->ended());
    EXPECT_EQ(m_end.m_notices, std::vector<std::string>{"failed: element error: no element named Image3"});
    // Once the game has ended, a click on an element that is present still reports
    // Handled::Nothing and adds no notice.
    EXPECT_EQ(m_game->click(m_game->scene().find("Image9")), logic::Handled::Nothing);
    EXPECT_EQ(m_end.m_notices.size(), 1U);
}

TEST(ClickGesture, ClicksOnlyThePressedElementReleasedOverItself)
{
    const scene::ElementId a{3};
    const scene::ElementId b{4};
    struct Case {
        const char* what;
        std::optional<scene::ElementId> pressed;
        std::optional<scene::ElementId> released;
        std::optional<scene::ElementId> clicked;
    };
    // Only the first case presses and releases over one element. Every other case has to click
    // nothing.
    const Case cases[] = {
        {"press and release on one element", a, a, a},
        {"released on another element", a, b, std::nullopt},
        {"released on the background", a, std::nullopt, std::nullopt},
        {"pressed on the background", std::nullopt, a, std::nullopt},
        {"both on the background", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        scene::ClickGesture gesture;
        gesture.press(c.pressed);
        EXPECT_EQ(gesture.release(c.released), c.clicked) << c.what;
        // Every release clears the press, whether it clicked or not.
        EXPECT_FALSE(gesture.pressed());
    }
    scene::ClickGesture gesture;
    gesture.press(a);
    EXPECT_EQ(gesture.release(a), a);
    // The first release used up the press, so the second one finds no press to pair with.
    EXPECT_EQ(gesture.release(a), std::nullopt) << "a release without its own press clicks nothing";
    gesture.press(a);
    gesture.cancel();
    EXPECT_EQ(gesture.release(a), std::nullopt) << "a cancelled press";
}

} // namespace

// The game as a player plays it on any host: the pointer's presses, releases and moves, the keys, and what the
// session answers (repaints, the cursor, the tooltip, the focus and its ring, what assistive technology is told, the
// end). Both hosts only carry these answers out, so the gestures are tested here once for both.
#include "ElementNames.h"
#include "FixedClock.h"
#include "ScriptedRandom.h"

#include "logic/PlayOutput.h"
#include "logic/PlaySession.h"
#include "scene/DrawStep.h"
#include "scene/LayoutTable.h"
#include "scene/PictureSizes.h"
#include "scene/Scene.h"
#include "scene/SceneDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

using logic::Key;
using scene::ElementId;
using scene::PixelPoint;
using scene::PixelRect;

// The background's stored size; the session's drawing needs no other.
class BackgroundSize final : public scene::PictureSizes {
public:
    // Drives a PlaySession through the gestures a host passes on and records every request the
    // session makes of its output. Each test then compares those requests with what the gesture
    // should cause. The Session fixture starts one session on the layout scene with a scripted
    // random source and a fixed clock; pose sets the two numbers the next round uses, and a click
    // on the start picture begins that round. Points are pixels, taken from element rectangles
    // converted from twips, usually at their centres. The recorder only appends, so tests clear it
    // between phases to confine later checks to what followed.
    [[nodiscard]] scene::PixelSize size(std::string_view picture) const override
    {
        // Any other picture name gets a default-constructed size.
        return picture == "sfondo" ? scene::PixelSize{800, 600} : scene::PixelSize{};
    }
};

// Everything the session asks of its host, as it comes.
class RecordingOutput final : public logic::PlayOutput {
public:
    void showTitle(std::string_view title) override { m_title = title; }
    void damage(const scene::PixelRegion& area) override
    {
        // Each damaged rectangle joins one running region, so a test can ask whether a pixel was
        // repainted at any time since the last clear.
        for (const PixelRect& rect : area.rects()) {
            m_repainted.add(rect);
        }
    }
    void showCursor(std::string_view picture, int copyScale) override
    {
        // Recorded as picture@scale; an empty picture name shows as "@1" or "@2".
        m_cursors.push_back(std::string(picture) + "@" + std::to_string(copyScale));
    }
    void pointToolTip(std::string_view tip, const PixelRect& over) override
    {
        // Every tip is kept in order, empty ones included, but only the last rectangle is kept.
        m_tips.emplace_back(tip);
        m_tipOver = over;
    }
    void moveFocus(std::optional<ElementId> element) override { m_focus.push_back(element); }
    void updateButtons() override { ++m_buttonUpdates; }
    void announce(std::string_view text) override { m_announced.emplace_back(text); }
    void played() override { m_ends.emplace_back("played"); }
    void failed(std::string_view message) override { m_ends.push_back("failed: " + std::string(message)); }

    // Forgets what came so far.
    void clear() { *this = RecordingOutput(); }

    std::string m_title;
    scene::PixelRegion m_repainted;
    std::vector<std::string> m_cursors;
    std::vector<std::string> m_tips;
    PixelRect m_tipOver;
    std::vector<std::optional<ElementId>> m_focus;
    int m_buttonUpdates = 0;
    std::vector<std::string> m_announced;
    std::vector<std::string> m_ends;
};

class Session : public ::testing::Test {
protected:
    Session()
    {
        auto random = std::make_unique<testsupport::ScriptedRandom>();
        // The raw pointer is taken before ownership of the random source moves into the session,
        // so tests can keep scripting it; it stays valid while m_session lives.
        m_random = random.get();
        m_session =
            std::make_unique<logic::PlaySession>(scene::Scene::fromLayout(), std::move(random),
                                                 std::make_unique<testsupport::FixedClock>(), m_sizes, m_output);
        // start runs before every test body, so each test begins with the title shown and the
        // first state in place.
        m_session->start();
    }

    [[nodiscard]] const scene::Scene& scene() const { return m_session->game().scene(); }
    [[nodiscard]] ElementId id(const std::string& name, int index = -1) const
    {
        // A negative index selects an element by its plain name rather than as an array member.
        return index < 0 ? scene().find(name) : scene().find(name, index);
    }
    [[nodiscard]] ElementId number(int k) const { return id(testsupport::numberLabel(k)); }
    [[nodiscard]] PixelRect rectOf(ElementId element) const { return scene::toPixels(scene().design(element).rect); }
    [[nodiscard]] PixelPoint centreOf(ElementId element) const
    {
        const PixelRect rect = rectOf(element);
        // Integer halving: a rectangle 33 pixels wide with left 10 gives x 26.
        return {rect.left + rect.width / 2, rect.top + rect.height / 2};
    }
    [[nodiscard]] PixelPoint centreOf(const std::string& name, int index = -1) const
    {
        return centreOf(id(name, index));
    }
    void click(PixelPoint pixel)
    {
        m_session->press(pixel);
        m_session->release(pixel);
    }
    void newRound(int n1, int n2)
    {
        m_random->pose(n1, n2);
        // The numbers posed just before this click are the ones the round it starts uses.
        click(centreOf("Image3"));
    }
    [[nodiscard]] float mosche() const { return m_session->game().state().variables.mosche; }
    [[nodiscard]] float cattura() const { return m_session->game().state().variables.cattura; }
    [[nodiscard]] bool ringPainted() const
    {
        const PixelRect client{0, 0, scene().clientSize().width, scene().clientSize().height};
        // Paints the whole client area at scale 1 and treats any solid fill among the steps as the
        // focus ring.
        const std::vector<scene::DrawStep> steps = m_session->paint(std::span(&client, 1), 1.0);
        return std::any_of(steps.begin(), steps.end(), [](const scene::DrawStep& step) {
            return std::holds_alternative<scene::SolidFill>(step.what);
        });
    }

    // Declared before m_session, so the sizes and the recorder are built before the session and
    // destroyed after it.
    BackgroundSize m_sizes;
    RecordingOutput m_output;
    testsupport::ScriptedRandom* m_random = nullptr;
    std::unique_ptr<logic::PlaySession> m_session;
};

TEST_F(Session, StartsWithTheTitleAndTheFirstStateUnpainted)
{
    // At the start the title is the form caption, nothing is queued for repaint, the hunter above
    // 20 is visible and the numbers rest.
    EXPECT_EQ(m_output.m_title, scene::layoutForm().caption);
    EXPECT_TRUE(m_output.m_repainted.empty()) << "the first frame is the host's whole paint, not a repaint";
    EXPECT_TRUE(scene().visible(id("Image1", 20)));
    EXPECT_FALSE(scene().enabled(number(0)));
    EXPECT_EQ(m_session->focus(), std::nullopt);
}

TEST_F(Session, AClickIsAPressAndAReleaseOverOneElement)
{
    struct Case {
        const char* what;
        PixelPoint pressed;
        PixelPoint released;
        bool startsARound;
    };
    const PixelRect start = rectOf(id("Image3"));
    // Only a press and a release that both land inside the start picture count as a click. A press
    // on the background, or a release on another element or outside the client area, starts
    // nothing.
    const Case cases[] = {
        {"pressed and released on the start picture", centreOf("Image3"), centreOf("Image3"), true},
        {"within its rectangle", {start.left + 1, start.top + 1}, {start.right() - 1, start.bottom() - 1}, true},
        {"released on the sentence", centreOf("Image3"), centreOf("Label27"), false},
        {"pressed on the background", {300, 300}, centreOf("Image3"), false},
        {"released outside the client area", centreOf("Image3"), {start.left + 1, -1}, false},
    };
    for (const Case& c : cases) {
        // Each case gets its own session and recorder, since a round started by one case would
        // change what the next one sees.
        auto random = std::make_unique<testsupport::ScriptedRandom>();
        random->pose(8, 3);
        RecordingOutput output;
        logic::PlaySession session(scene::Scene::fromLayout(), std::move(random),
                                   std::make_unique<testsupport::FixedClock>(), m_sizes, output);
        session.start();
        session.press(c.pressed);
        session.release(c.released);
        EXPECT_EQ(session.game().state().variables.mosche, c.startsARound ? 1.0F : 0.0F) << c.what;
        // A gesture that starts nothing asks for no repaint at all.
        EXPECT_EQ(output.m_repainted.empty(), !c.startsARound) << c.what;
    }
}

TEST_F(Session, RepaintsWhatTheClickChangedAndNothingForAClickThatChangesNothing)
{
    newRound(8, 3);
    EXPECT_FALSE(m_output.m_repainted.empty());
    // The round showed the hunter above 8 and hid the one above 20: both places are repainted.
    EXPECT_TRUE(m_output.m_repainted.contains(centreOf("Image1", 8)));
    EXPECT_TRUE(m_output.m_repainted.contains(centreOf("Image1", 20)));
    EXPECT_FALSE(m_output.m_repainted.contains(centreOf("Label27"))) << "the sentence did not change";

    m_output.clear();
    click(centreOf("Image3")); // the start picture rests while an answer is awaited
    click(centreOf("Image4")); // a face has no handler
    click({300, 60});          // the bare water
    // None of the three clicks adds to the cleared region, and mosche stays at the one round
    // already started.
    EXPECT_TRUE(m_output.m_repainted.empty());
    EXPECT_EQ(mosche(), 1.0F);
}

TEST_F(Session, APressOnADisabledNumberIsLostAndNeverReachesWhatLiesBeneath)
{
    // Before the first round the number 0 rests; where it lies over the exit picture, a click there does nothing.
    const PixelRect zero = rectOf(number(0));
    const PixelRect exit = rectOf(id("Image9"));
    // One pixel inside both rectangles: just right of the larger left edge and just below the exit
    // picture's top.
    const PixelPoint overlap{std::max(zero.left, exit.left) + 1, exit.top + 1};
    // Asserted first, so a change in stacking fails here rather than showing up as a puzzling
    // result from the click.
    ASSERT_EQ(m_session->elementAt(overlap), number(0));
    click(overlap);
    EXPECT_FALSE(m_session->game().ended());
    EXPECT_TRUE(m_output.m_ends.empty());
}

TEST_F(Session, ReachesOnlyWhatTheHostShows)
{
    // A window made narrower than the client area shows no start picture beyond its edge.
    const PixelRect start = rectOf(id("Image3"));
    // The shown width ends 10 pixels into the start picture, so a point 20 pixels in lies beyond
    // what the host shows.
    m_session->setShownSize({start.left + 10, scene().clientSize().height});
    EXPECT_EQ(m_session->elementAt({start.left + 20, start.top + 5}), std::nullopt);
    EXPECT_EQ(m_session->elementAt({start.left + 5, start.top + 5}), id("Image3"));
    // One made wider reaches the faces' last columns, beyond the design size.
    m_session->setShownSize({900, 700});
    // Two pixels past the design width still lies on Image4, which extends beyond the client area.
    EXPECT_EQ(m_session->elementAt({scene().clientSize().width + 2, centreOf("Image4").y}), id("Image4"));
}

TEST_F(Session, TheCursorIsTheHandOverWhatActsNowAndChangesOnlyWhenItMust)
{
    m_session->move(centreOf(number(5)));
    m_session->move(centreOf("Image3"));
    m_session->move(centreOf("Image3"));
    m_session->setScreenRatio(2.0);
    m_session->move(centreOf("Image9"));
    m_session->move({300, 60});
    // Five moves and one ratio change yield four entries, because the repeated move over Image3 is
    // not reported. From the ratio change on, the scale reads 2.
    EXPECT_EQ(m_output.m_cursors, (std::vector<std::string>{"@1", "manina@1", "manina@2", "@2"}));

    // After a click the element under the pointer may act no more: the cursor follows without the pointer moving.
    m_output.clear();
    m_random->pose(8, 3);
    m_session->move(centreOf("Image3"));
    m_session->press(centreOf("Image3"));
    m_session->release(centreOf(number(5))); // released elsewhere: no click, nothing changes
    // Only the move onto Image3 changes the cursor; the press and the stray release add nothing.
    EXPECT_EQ(m_output.m_cursors, (std::vector<std::string>{"manina@2"}));
    m_session->move(centreOf("Image3"));
    click(centreOf("Image3"));
    // The second move onto Image3 is a repeat. The click then starts a round, and the start
    // picture, now resting, turns the cursor back to the empty picture without any move.
    EXPECT_EQ(m_output.m_cursors, (std::vector<std::string>{"manina@2", "@2"})) << "the start picture rests now";
}

TEST_F(Session, TheTooltipFollowsTheElementUnderThePointer)
{
    m_session->move(centreOf("Image9"));
    EXPECT_EQ(m_output.m_tips, (std::vector<std::string>{"SONO STANCO! VADO A DORMIRE!"}));
    // The tip is pointed at the element's rectangle in pixels.
    EXPECT_EQ(m_output.m_tipOver, rectOf(id("Image9")));
    m_session->move({centreOf("Image9").x + 3, centreOf("Image9").y});
    EXPECT_EQ(m_output.m_tips.size(), 1U) << "moving within one element keeps its tip";

    m_session->move(centreOf(number(3))); // a label: no tip
    m_session->move(centreOf("Image3"));
    m_session->press(centreOf("Image3")); // a press sends the tip away
    // The label clears the tip with an empty string, Image3 brings its own tip, and the press
    // empties it again.
    EXPECT_EQ(m_output.m_tips,
              (std::vector<std::string>{"SONO STANCO! VADO A DORMIRE!", "", "PRONTI PER LA CATTURA!", ""}));

    m_output.clear();
    m_random->pose(8, 3);
    m_session->release(centreOf("Image3"));
    // Although the press had already cleared it, the release that starts the round sends one more
    // empty tip.
    EXPECT_EQ(m_output.m_tips, (std::vector<std::string>{""})) << "after the click the start picture rests: no tip";
    m_session->leave();
    EXPECT_EQ(m_output.m_tips.back(), "");
}

TEST_F(Session, ACancelledPressClicksNothing)
{
    m_session->press(centreOf("Image3"));
    // cancel drops the pending press, so the matching release no longer completes a click.
    m_session->cancel();
    m_session->release(centreOf("Image3"));
    EXPECT_EQ(mosche(), 0.0F);
}

TEST_F(Session, TheExitPictureEndsTheGameAndNothingIsAnsweredAfterwards)
{
    m_session->move(centreOf("Image9"));
    click(centreOf("Image9"));
    ASSERT_TRUE(m_session->game().ended());
    m_output.clear();
    click(centreOf("Image3"));
    m_session->move(centreOf(number(2)));
    // key returns false when the key had no effect, here because the game has ended.
    EXPECT_FALSE(m_session->key(Key::Tab));
    m_session->close();
    EXPECT_TRUE(m_output.m_repainted.empty());
    EXPECT_TRUE(m_output.m_cursors.empty());
    EXPECT_TRUE(m_output.m_ends.empty()) << "the end was told once, before";
    const PixelRect client{0, 0, 792, 566};
    // Once the game has ended, the session paints nothing for the area asked.
    EXPECT_TRUE(m_session->paint(std::span(&client, 1), 1.0).empty());
}

TEST_F(Session, AnErrorInARoundEndsTheGameWithItsMessage)
{
    // A signaling NaN as the next random draw makes the round fail. rfind at position 0 checks
    // only that the message starts with the expected prefix.
    m_random->queue({std::numeric_limits<double>::signaling_NaN()});
    click(centreOf("Image3"));
    ASSERT_EQ(m_output.m_ends.size(), 1U);
    EXPECT_EQ(m_output.m_ends.front().rfind("failed: arithmetic error", 0), 0U) << m_output.m_ends.front();
    // The failed round announces nothing.
    EXPECT_TRUE(m_output.m_announced.empty());
}

TEST(SessionStart, AnElementMissingAsTheGameStartsEndsItBeforeAnythingIsPainted)
{
    // A copy of the layout table without Label28, kept static so it lasts for the whole run.
    static const std::vector<scene::ElementDesign> table = [] {
        std::vector<scene::ElementDesign> designs(scene::layoutTable().begin(), scene::layoutTable().end());
        std::erase_if(designs, [](const scene::ElementDesign& design) { return design.name == "Label28"; });
        return designs;
    }();
    BackgroundSize sizes;
    RecordingOutput output;
    logic::PlaySession session(scene::Scene(scene::layoutForm(), table),
                               std::make_unique<testsupport::ScriptedRandom>(),
                               std::make_unique<testsupport::FixedClock>(), sizes, output);
    session.start();
    // start reports the missing element through failed, before anything is painted.
    EXPECT_EQ(output.m_ends, std::vector<std::string>{"failed: element error: no element named Label28"});
}

// ---- Keys and the focus ----

TEST_F(Session, TabWalksTheElementsThatActNowAndWrapsAround)
{
    // Before the first round: the start picture and the exit picture.
    const std::vector<std::pair<Key, std::string>> walk = {{Key::Tab, "Image3"},
                                                           {Key::Tab, "Image9"},
                                                           {Key::Tab, "Image3"},
                                                           {Key::BackTab, "Image9"},
                                                           {Key::BackTab, "Image3"}};
    // Tab from no focus reaches the first acting element, and both directions wrap between the two
    // elements that act.
    for (const auto& [key, expected] : walk) {
        EXPECT_TRUE(m_session->key(key));
        EXPECT_EQ(m_session->focus(), id(expected));
    }
    // During a round: the numbers 0 to 20, then the exit picture; the start picture rests.
    newRound(8, 3);
    // The start click itself moves the focus to number 0.
    EXPECT_EQ(m_session->focus(), number(0)) << "after the start click the focus goes to the numbers";
    for (int k = 1; k <= 20; ++k) {
        m_session->key(Key::Tab);
        EXPECT_EQ(m_session->focus(), number(k));
    }
    m_session->key(Key::Tab);
    EXPECT_EQ(m_session->focus(), id("Image9"));
    m_session->key(Key::Tab);
    EXPECT_EQ(m_session->focus(), number(0)) << "wrapped past the resting start picture";
    m_session->key(Key::BackTab);
    EXPECT_EQ(m_session->focus(), id("Image9"));
}

TEST_F(Session, ShiftTabFromNowhereGoesToTheLastElement)
{
    // BackTab with no focus starts from the end of the list.
    m_session->key(Key::BackTab);
    EXPECT_EQ(m_session->focus(), id("Image9"));
}

TEST_F(Session, LeftAndRightMoveAlongTheNumbersAndStopAtTheEnds)
{
    m_session->key(Key::Tab); // on the start picture: the arrows do nothing there
    m_session->key(Key::Right);
    // Right on the start picture leaves the focus where it is.
    EXPECT_EQ(m_session->focus(), id("Image3"));
    newRound(8, 3);
    ASSERT_EQ(m_session->focus(), number(0));
    m_session->key(Key::Left);
    // Left at number 0, like Right at number 20 below, keeps the focus: the arrows stop at the
    // ends rather than wrap.
    EXPECT_EQ(m_session->focus(), number(0));
    for (int k = 1; k <= 20; ++k) {
        m_session->key(Key::Right);
        EXPECT_EQ(m_session->focus(), number(k));
    }
    m_session->key(Key::Right);
    EXPECT_EQ(m_session->focus(), number(20));
    m_session->key(Key::Left);
    EXPECT_EQ(m_session->focus(), number(19));
}

TEST_F(Session, EnterAndSpaceClickTheFocusedElementAsTheMouseDoes)
{
    m_session->key(Key::Tab);
    m_random->pose(8, 3);
    // Enter on the focused start picture starts the 8 - 3 round, just as a click would.
    m_session->key(Key::Enter);
    EXPECT_EQ(mosche(), 1.0F);
    EXPECT_TRUE(m_output.m_repainted.contains(centreOf("Image1", 8))) << "only what changed repaints";
    EXPECT_EQ(m_session->focus(), number(0));
    for (int k = 0; k < 5; ++k) {
        m_session->key(Key::Right);
    }
    // Five Rights move the focus from 0 to 5, and Space answers 5, the right difference, so
    // cattura counts one catch and Image1(5) shows.
    m_session->key(Key::Space);
    EXPECT_EQ(cattura(), 1.0F);
    EXPECT_TRUE(scene().visible(id("Image1", 5)));
    EXPECT_EQ(m_session->focus(), id("Image3")) << "after an answer the focus goes back to the start picture";
    m_session->key(Key::Tab);
    m_session->key(Key::Enter); // the exit picture
    EXPECT_TRUE(m_session->game().ended());
    // Ending through the exit picture reports played exactly once.
    EXPECT_EQ(m_output.m_ends, std::vector<std::string>{"played"});
}

TEST_F(Session, OtherKeysDoNothingAtAll)
{
    m_session->key(Key::Tab);
    m_output.clear();
    // Other returns false, and nothing is repainted or passed to moveFocus.
    EXPECT_FALSE(m_session->key(Key::Other));
    EXPECT_TRUE(m_output.m_repainted.empty());
    EXPECT_TRUE(m_output.m_focus.empty());
    EXPECT_EQ(m_session->focus(), id("Image3"));
    EXPECT_FALSE(m_session->game().ended());
}

TEST_F(Session, TheRingComesWithKeysAndGoesWithThePointer)
{
    newRound(8, 3); // by the mouse: the focus moves, the ring stays away
    EXPECT_EQ(m_session->focus(), number(0));
    // A focus change caused by the mouse leaves the ring hidden.
    EXPECT_FALSE(m_session->focusRingShown());
    EXPECT_FALSE(ringPainted());

    m_output.clear();
    m_session->key(Key::Right);
    EXPECT_TRUE(m_session->focusRingShown());
    EXPECT_TRUE(ringPainted());
    const scene::SceneDrawing drawing(scene(), m_sizes);
    for (const int k : {0, 1}) {
        // The top-left pixel of each ring reach must be repainted, number 0's to erase the ring
        // and number 1's to draw it.
        const PixelRect ring = drawing.ringReach(number(k));
        EXPECT_TRUE(m_output.m_repainted.contains({ring.left, ring.top})) << "the ring's old and new places, " << k;
    }

    m_output.clear();
    // A press anywhere, even on the bare water, hides the ring.
    m_session->press({300, 60});
    EXPECT_FALSE(m_session->focusRingShown());
    EXPECT_FALSE(ringPainted());
    const PixelRect ring = drawing.ringReach(number(1));
    EXPECT_TRUE(m_output.m_repainted.contains({ring.left, ring.top})) << "the ring's place is repainted without it";
    EXPECT_EQ(m_session->focus(), number(1)) << "the focus itself stays";
}

TEST_F(Session, TheRingIsTwoBandsAroundTheFocusedElement)
{
    m_session->key(Key::Tab);
    const PixelRect client{0, 0, 792, 566};
    const std::vector<scene::DrawStep> steps = m_session->paint(std::span(&client, 1), 1.0);
    const auto firstFill = std::find_if(steps.begin(), steps.end(), [](const scene::DrawStep& step) {
        return std::holds_alternative<scene::SolidFill>(step.what);
    });
    // The steps before the first solid fill draw the scene; from that fill on, every step must
    // belong to the ring.
    ASSERT_NE(firstFill, steps.end());
    std::vector<scene::Rgb> colors;
    const scene::SceneDrawing drawing(scene(), m_sizes);
    const PixelRect reach = drawing.ringReach(id("Image3"));
    for (auto step = firstFill; step != steps.end(); ++step) {
        const auto* fill = std::get_if<scene::SolidFill>(&step->what);
        ASSERT_NE(fill, nullptr) << "the ring comes last, over everything";
        // A fill equal to its own intersection with the reach lies wholly inside the reach.
        EXPECT_EQ(fill->area.intersected(reach), fill->area);
        EXPECT_EQ(fill->area.intersected(rectOf(id("Image3"))), PixelRect{}) << "the ring leaves the element clear";
        EXPECT_GE(std::min(fill->area.width, fill->area.height), 2) << "a band at least two pixels wide";
        if (std::find(colors.begin(), colors.end(), fill->color) == colors.end()) {
            colors.push_back(fill->color);
        }
    }
    // Each distinct colour is collected once, and exactly two are expected.
    EXPECT_EQ(colors.size(), 2U) << "a dark band and a light one";
}

TEST_F(Session, ThePlatformsFocusIsFollowedOnlyOntoWhatActs)
{
    // The platform putting focus on a resting number is ignored and leaves no focus.
    m_session->focusOn(number(3)); // resting before the first round
    EXPECT_EQ(m_session->focus(), std::nullopt);
    m_session->focusOn(id("Image9"));
    EXPECT_EQ(m_session->focus(), id("Image9"));
    EXPECT_TRUE(m_output.m_focus.empty()) << "the platform moved it: nothing to tell it";
}

TEST_F(Session, AnAccessibleActionIsAClick)
{
    m_random->pose(14, 3);
    // activate acts as a click would. The first call starts the 14 - 3 round, the second finds
    // Image3 resting and does nothing, and number 11 is the right answer.
    m_session->activate(id("Image3"));
    EXPECT_EQ(mosche(), 1.0F);
    m_session->activate(id("Image3")); // resting now
    EXPECT_EQ(mosche(), 1.0F);
    m_session->activate(number(11));
    EXPECT_EQ(cattura(), 1.0F);
}

TEST_F(Session, TheButtonsAreTheElementsThatCanActNamedAsTheChildSeesThem)
{
    const auto names = [this] {
        std::vector<std::string> result;
        for (const scene::AccessibleButton& button : m_session->buttons()) {
            // A disabled button gets " (off)" appended, so one string carries both its name and
            // its state.
            result.push_back(std::string(button.name) + (button.enabled ? "" : " (off)"));
        }
        return result;
    };
    // The buttons run start picture, numbers 0 to 20, then exit picture. The pictures are named by
    // their tooltips and the numbers by their captions.
    std::vector<std::string> expected{"PRONTI PER LA CATTURA!"};
    for (int k = 0; k <= 20; ++k) {
        expected.push_back(std::to_string(k) + " (off)");
    }
    expected.emplace_back("SONO STANCO! VADO A DORMIRE!");
    EXPECT_EQ(names(), expected);
    EXPECT_EQ(m_session->buttons().front().rect, rectOf(id("Image3")));

    newRound(8, 3);
    // Starting the round asks the host to update its buttons exactly once.
    EXPECT_EQ(m_output.m_buttonUpdates, 1);
    expected.front() += " (off)";
    for (int k = 0; k <= 20; ++k) {
        // The index is k + 1 because the start picture comes first.
        expected.at(static_cast<std::size_t>(k) + 1) = std::to_string(k);
    }
    EXPECT_EQ(names(), expected);
}

TEST_F(Session, AnnouncesEachRoundAndEachAnswerInTheWordsOnScreen)
{
    newRound(14, 3);
    click(centreOf(number(11)));
    newRound(8, 3);
    click(centreOf(number(6)));
    newRound(5, 5);
    click(centreOf(number(0)));
    // Each round is announced as its subtraction, and each answer with a running count of catches
    // over rounds. Here 14 - 3 answered right, 8 - 3 answered wrong with 6, and 5 - 5 answered
    // right with 0 give 1 SU 1, 1 SU 2 and 2 SU 3. The wrong answer shows the escaped sign in
    // place of "=".
    EXPECT_EQ(m_output.m_announced, (std::vector<std::string>{
                                        "14 - 3",
                                        "14 - 3 = 11. PESCIOLINI CATTURATI: 1 SU 1",
                                        "8 - 3",
                                        "8 - 3 \xE2\x89\xA0 6. PESCIOLINI CATTURATI: 1 SU 2",
                                        "5 - 5",
                                        "5 - 5 = 0. PESCIOLINI CATTURATI: 2 SU 3",
                                    }));
}

TEST_F(Session, AWrongAnswerBeforeAnyCatchLeavesTheCountOut)
{
    newRound(8, 3);
    click(centreOf(number(6)));
    // With no catch yet, the count before SU is left empty rather than shown as 0.
    EXPECT_EQ(m_output.m_announced.back(), "8 - 3 \xE2\x89\xA0 6. PESCIOLINI CATTURATI: SU 1");
}

// A whole game by keys alone leaves the scene as the same game played by the mouse.
TEST(SessionByKeys, PlaysTheSameGameAsTheMouse)
{
    // Plays the same four rounds by mouse or by keys. It returns each element's visibility,
    // enabled state and label caption, the final cattura, and the announcements.
    const auto play = [](bool byKeys) {
        BackgroundSize sizes;
        RecordingOutput output;
        auto random = std::make_unique<testsupport::ScriptedRandom>();
        testsupport::ScriptedRandom& script = *random;
        logic::PlaySession session(scene::Scene::fromLayout(), std::move(random),
                                   std::make_unique<testsupport::FixedClock>(), sizes, output);
        session.start();
        const scene::Scene& scene = session.game().scene();
        const auto clickOn = [&](ElementId element) {
            const PixelRect rect = scene::toPixels(scene.design(element).rect);
            const PixelPoint centre{rect.left + rect.width / 2, rect.top + rect.height / 2};
            session.press(centre);
            session.release(centre);
        };
        // Rounds and answers pair by index: 11, 20 and 0 are right and 6 is wrong for 8 - 3, so
        // the game ends with three catches.
        const std::pair<int, int> rounds[] = {{14, 3}, {8, 3}, {20, 0}, {1, 1}};
        const int answers[] = {11, 6, 20, 0};
        for (std::size_t round = 0; round < std::size(rounds); ++round) {
            script.pose(rounds[round].first, rounds[round].second);
            if (byKeys) {
                if (round == 0) {
                    // Only the first round needs a Tab to reach the start picture; after that each
                    // answer puts the focus back there.
                    session.key(Key::Tab);
                }
                session.key(Key::Enter); // the focus is back on the start picture after each answer
                // The Right presses count up from number 0, where the start of the round leaves
                // the focus.
                for (int k = 0; k < answers[round]; ++k) {
                    session.key(Key::Right);
                }
                session.key(Key::Space);
            } else {
                clickOn(scene.find("Image3"));
                clickOn(scene.find(testsupport::numberLabel(answers[round])));
            }
        }
        std::vector<std::string> state;
        for (int place = 0; place < scene.size(); ++place) {
            const ElementId element{place};
            // std::to_string of a bool gives "1" or "0", so each entry reads visible, enabled,
            // then the caption.
            state.push_back(
                std::to_string(scene.visible(element)) + std::to_string(scene.enabled(element)) +
                (scene.design(element).kind == scene::ElementKind::Label ? scene.captionText(element) : std::string()));
        }
        state.push_back(std::to_string(session.game().state().variables.cattura));
        return std::pair(state, output.m_announced);
    };
    const auto byMouse = play(false);
    const auto byKeys = play(true);
    EXPECT_EQ(byKeys.first, byMouse.first);
    EXPECT_EQ(byKeys.second, byMouse.second);
    // std::to_string of the float 3 gives "3.000000", meaning three catches.
    EXPECT_EQ(byMouse.first.back(), "3.000000");
}

} // namespace

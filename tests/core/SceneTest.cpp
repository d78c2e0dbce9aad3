// The scene's operations: find, Visible, Enabled, Caption, and the record of what changed.
#include "scene/Scene.h"
#include "scene/RuntimeError.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using scene::ElementId;
// Runs the operation and returns true only if it throws scene::ElementError; a normal return gives
// false, and any other exception escapes and fails the test.
bool failsWithElementError(const auto& operation)
{
    try {
        operation();
    } catch (const scene::ElementError&) {
        return true;
    }
    return false;
}

class SceneModel : public ::testing::Test {
protected:
    // Each test gets a fresh scene built from the layout, so one test's changes never reach
    // another.
    scene::Scene m_scene = scene::Scene::fromLayout();
};

TEST_F(SceneModel, EveryElementStartsVisibleAndEnabledWithItsDesignCaption)
{
    // Ids are the places 0 to size()-1, so this walks every element in the scene.
    for (int place = 0; place < m_scene.size(); ++place) {
        const ElementId id{place};
        EXPECT_TRUE(m_scene.visible(id));
        // Only elements that are not lines are checked for Enabled.
        if (m_scene.design(id).kind != scene::ElementKind::Line) {
            EXPECT_TRUE(m_scene.enabled(id));
        }
    }
    EXPECT_EQ(m_scene.caption(m_scene.find("Label13")), "12");
    EXPECT_EQ(m_scene.caption(m_scene.find("Label22")), "");
    EXPECT_EQ(m_scene.caption(m_scene.find("Label31")), "999");
}

TEST_F(SceneModel, FindsElementsByNameAndArrayMembersByNameAndIndex)
{
    EXPECT_EQ(m_scene.design(m_scene.find("Label7")).name, "Label7");
    // The two-argument find picks one member of an element array by name and index, here member 20
    // of Image2.
    const ElementId fish = m_scene.find("Image2", 20);
    EXPECT_EQ(m_scene.design(fish).name, "Image2");
    EXPECT_EQ(m_scene.design(fish).index, 20);

    // Each of these lookups must throw ElementError rather than return an id: Label25 by name,
    // Image1 with no index, Image1 with index 21, and Image3 with an index.
    EXPECT_TRUE(failsWithElementError([&] { (void)m_scene.find("Label25"); }));
    EXPECT_TRUE(failsWithElementError([&] { (void)m_scene.find("Image1"); }));
    EXPECT_TRUE(failsWithElementError([&] { (void)m_scene.find("Image1", 21); }));
    EXPECT_TRUE(failsWithElementError([&] { (void)m_scene.find("Image3", 0); }));
}

TEST_F(SceneModel, RefusesOperationsThatAnElementDoesNotHave)
{
    EXPECT_TRUE(failsWithElementError([&] { m_scene.setCaption(m_scene.find("Image3"), "x"); }));
    EXPECT_TRUE(failsWithElementError([&] { (void)m_scene.caption(m_scene.find("Image3")); }));
    EXPECT_TRUE(failsWithElementError([&] { m_scene.setVisible(m_scene.find("Line1"), false); }));
    EXPECT_TRUE(failsWithElementError([&] { m_scene.setEnabled(ElementId{107}, false); }));
    // The refused setVisible leaves Line1 as it was.
    EXPECT_TRUE(m_scene.visible(m_scene.find("Line1")));
}

TEST_F(SceneModel, ReportsEachRealChangeOnceAndNothingForRepeatedValues)
{
    const ElementId hunter = m_scene.find("Image1", 4);
    const ElementId answer = m_scene.find("Label26");
    const ElementId start = m_scene.find("Image3");

    // Setting a value that an element already holds records no change.
    m_scene.setVisible(hunter, true); // already visible
    m_scene.setCaption(answer, "");   // already empty
    EXPECT_TRUE(m_scene.takeChanged().empty());

    m_scene.setVisible(hunter, false);
    m_scene.setCaption(answer, "7");
    m_scene.setEnabled(start, false);
    // The hunter is back to its starting value, yet it stays in the record once, at the place of
    // its first change, so the record lists ids in order of first change.
    m_scene.setVisible(hunter, true); // back again: still one entry for it
    const std::vector<ElementId> expected{hunter, answer, start};
    EXPECT_EQ(m_scene.takeChanged(), expected);
    // takeChanged empties the record, so a second call returns nothing.
    EXPECT_TRUE(m_scene.takeChanged().empty());

    EXPECT_EQ(m_scene.caption(answer), "7");
    EXPECT_FALSE(m_scene.enabled(start));
}

} // namespace

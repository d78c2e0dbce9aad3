// What the pointer shows over each kind of element, in each phase of a round.
#include "scene/PointerRules.h"
#include "scene/CopyScale.h"
#include "scene/HitTest.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Fixture with a fresh scene built from the layout for each test, so enabling or disabling an
// element in one test never reaches another.
class Pointing : public ::testing::Test {
protected:
    scene::Scene m_scene = scene::Scene::fromLayout();

    // An index below zero, the default -1, looks the element up by name alone; any other index
    // asks for that numbered member of the name.
    [[nodiscard]] std::optional<scene::ElementId> at(const std::string& name, int index = -1) const
    {
        return index < 0 ? m_scene.find(name) : m_scene.find(name, index);
    }
};

TEST_F(Pointing, ShowsTheElementsOwnCursorPictureWhereItActsNowAndTheCrosshairElsewhere)
{
    struct Case {
        const char* name;
        int index;
        bool enabled;
        const char* cursor;
    };
    // Label5 and Image3 appear once enabled and once disabled: the enabled case gives "manina" and
    // the disabled one gives "", so the cursor picture follows the enabled state and not just the
    // element.
    const Case cases[] = {
        {"Label5", -1, true, "manina"}, {"Label5", -1, false, ""},      {"Image3", -1, true, "manina"},
        {"Image3", -1, false, ""},      {"Image9", -1, true, "manina"}, {"Image1", 4, true, ""},
        {"Image2", 4, true, ""},        {"Image4", -1, true, ""},       {"Label27", -1, true, ""},
    };
    for (const Case& c : cases) {
        // The result is dereferenced without a check, so every name and index in the table must
        // exist in the layout.
        const auto hit = at(c.name, c.index);
        m_scene.setEnabled(*hit, c.enabled);
        EXPECT_EQ(scene::cursorPicture(m_scene, hit), c.cursor) << c.name << " " << c.enabled;
    }
    // No element at all, as over the bare background, gives the empty picture.
    EXPECT_EQ(scene::cursorPicture(m_scene, std::nullopt), "") << "the bare background";
}

TEST_F(Pointing, ShowsTheToolTipOfAnEnabledPictureOnly)
{
    EXPECT_EQ(scene::toolTip(m_scene, at("Image9")), "SONO STANCO! VADO A DORMIRE!");
    EXPECT_EQ(scene::toolTip(m_scene, at("Image5")), "OH,NO! MI \xC3\x88 SCAPPATO!");
    EXPECT_EQ(scene::toolTip(m_scene, at("Image1", 20)), "ORA TI CATTURO!");
    EXPECT_EQ(scene::toolTip(m_scene, at("Image10")), "");
    EXPECT_EQ(scene::toolTip(m_scene, at("Label5")), "") << "labels have none";
    EXPECT_EQ(scene::toolTip(m_scene, std::nullopt), "");
    // Disabling Image3 here shows that an enabled picture's tool tip disappears once it is
    // disabled.
    m_scene.setEnabled(*at("Image3"), false);
    EXPECT_EQ(scene::toolTip(m_scene, at("Image3")), "");
}

TEST_F(Pointing, ALabelOnTopHidesTheToolTipOfThePictureBeneath)
{
    // The lowest rows of the number 0 lie over the exit picture.
    const auto hit = scene::hitTest(m_scene, scene::PixelPoint{72, 500});
    ASSERT_EQ(hit, at("Label1"));
    EXPECT_EQ(scene::toolTip(m_scene, hit), "");
}

TEST(CopyScale, TakesTheSharperCursorCopyFromRatioOneAndAHalf)
{
    // Pairs of screen ratio and expected copy: below 1.5 the scale-1 copy, from 1.5 up scale 2,
    // and 3.0 still gives 2.
    const std::pair<double, int> ratios[] = {{1.0, 1}, {1.25, 1}, {1.5, 2}, {2.0, 2}, {3.0, 2}};
    for (const auto& [ratio, scale] : ratios) {
        EXPECT_EQ(scene::cursorCopyScale(ratio), scale) << ratio;
    }
}

} // namespace

// Which element a point of the window reaches: the highest visible label or picture whose rectangle holds it.
#include "ElementNames.h"

#include "scene/HitTest.h"
#include "scene/Scene.h"
#include "scene/Units.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Checks scene::hitTest on a scene freshly built from the layout for each test. Each case gives a
// window point in twips and the display name expected there, or "nothing" when no element takes
// the point. hitAt turns the returned id into that name, and hide clears one element's visibility
// on the fixture's own scene.
class HitTesting : public ::testing::Test {
protected:
    scene::Scene m_scene = scene::Scene::fromLayout();

    [[nodiscard]] std::string hitAt(int x, int y) const { return nameOf(scene::hitTest(m_scene, x, y)); }
    void hide(const std::string& name) { m_scene.setVisible(m_scene.find(name), false); }

private:
    // An empty optional means no element took the point; spelling it "nothing" lets a miss compare
    // as a plain string.
    [[nodiscard]] std::string nameOf(std::optional<scene::ElementId> id) const
    {
        if (!id) {
            return "nothing";
        }
        return testsupport::displayName(m_scene.design(*id));
    }
};

struct HitCase {
    const char* where;
    int x;
    int y;
    const char* expected;
};

TEST_F(HitTesting, TheHighestElementWinsWhereElementsOverlap)
{
    // Points are in twips. Label1 spans 720..1214 and Label2 starts at 1200, so x 1200 lies in
    // both and goes to Label1, which is higher in the stack; x 1215 is past Label1's half-open
    // right edge. The point on Line1 expects nothing.
    const HitCase cases[] = {
        {"lower edge of 0 over the exit picture", 1100, 7500, "Label1"},
        {"lower edge of 6 over the exit picture", 3700, 7570, "Label7"},
        {"exit picture below the numbers", 1100, 7575, "Image9"},
        {"lower edge of 7 over the first equation label", 4500, 7500, "Label8"},
        {"first equation label below the numbers", 4000, 7600, "Label22"},
        {"lower edge of 14 over the answer label", 7500, 7560, "Label15"},
        {"start picture over the number 0", 800, 7200, "Image3"},
        {"start picture over the hunter on 0", 880, 6500, "Image3"},
        {"shared pixel of 0 and 1 goes to 0", 1200, 7200, "Label1"},
        {"first twip past 0 is 1", 1215, 7200, "Label2"},
        {"number 20 over the faces", 10805, 7200, "Label21"},
        {"the face beside 20", 10900, 7200, "Image4"},
        {"the hunter's rectangle over its fish", 11300, 3100, "Image1(20)"},
        {"on the axis of the number line", 5000, 6840, "nothing"},
        {"bare water", 6000, 1500, "nothing"},
        {"the sentence over the water", 6000, 400, "Label27"},
    };
    for (const HitCase& c : cases) {
        EXPECT_EQ(hitAt(c.x, c.y), c.expected) << c.where;
    }
}

TEST_F(HitTesting, HiddenElementsArePassedOver)
{
    hide("Image3");
    EXPECT_EQ(hitAt(800, 7200), "Label1");
    // Every hunter is hidden, so at x 11300 only the fish Image2(20), spanning 11280..11534, is
    // left under the point.
    for (int k = 0; k <= 20; ++k) {
        m_scene.setVisible(m_scene.find("Image1", k), false);
    }
    EXPECT_EQ(hitAt(11300, 3100), "Image2(20)");
    hide("Label22");
    EXPECT_EQ(hitAt(4000, 7600), "nothing");
}

TEST_F(HitTesting, WholeRectanglesCountAndEdgesAreHalfOpen)
{
    // With its caption emptied, the label still answers over its whole rectangle.
    m_scene.setCaption(m_scene.find("Label26"), "");
    const auto& answer = m_scene.design(m_scene.find("Label26")).rect;
    EXPECT_EQ(hitAt(answer.right() - 1, answer.bottom() - 1), "Label26");
    EXPECT_EQ(hitAt(answer.right(), answer.bottom() - 1), "nothing");
    EXPECT_EQ(hitAt(answer.left, answer.bottom()), "nothing");
}

TEST_F(HitTesting, ADisabledElementStillCoversWhatLiesBeneath)
{
    // So a click there is lost on it rather than passed to the exit picture beneath.
    m_scene.setEnabled(m_scene.find("Label1"), false);
    // Label1 ends at 7575 (7080 + 495), so y 7500 lies on it and y 7600 falls through to Image9.
    EXPECT_EQ(hitAt(1100, 7500), "Label1");
    EXPECT_EQ(hitAt(1100, 7600), "Image9");
}

TEST_F(HitTesting, APixelIsTestedAtItsCentre)
{
    // Pixel 80 holds twips 1200..1214, shared by the labels 0 and 1; pixel 81 belongs to 1 alone.
    EXPECT_EQ(scene::pixelCentreTwips(80), 1207);
    // Pixel 81 covers twips 1215..1229, past Label1's right edge, so its centre reaches only
    // Label2.
    EXPECT_EQ(hitAt(scene::pixelCentreTwips(81), scene::pixelCentreTwips(480)), "Label2");
    // 3880 twips is 258.67 pixels and 4720 is 314.67, so the conversion rounds to the nearest
    // pixel.
    EXPECT_EQ(scene::toPixels(3880), 259);
    EXPECT_EQ(scene::toPixels(4720), 315);
}

} // namespace

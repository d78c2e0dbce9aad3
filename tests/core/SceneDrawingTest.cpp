// How the scene is painted, decided once for every host: which steps, in which order, clipped where, with which
// picture copy, font and colour; and what a change has to repaint.
#include "ElementNames.h"

#include "scene/CopyScale.h"
#include "scene/DrawStep.h"
#include "scene/PictureSizes.h"
#include "scene/PixelRegion.h"
#include "scene/Scene.h"
#include "scene/SceneDrawing.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace {

using scene::DrawStep;
using scene::PixelRect;
using scene::PixelRegion;

// Stored picture sizes of the test's own choosing.
class FixedSizes final : public scene::PictureSizes {
public:
    // The std::less<> comparator lets size() look up a string_view directly, without building a
    // std::string.
    explicit FixedSizes(std::map<std::string, scene::PixelSize, std::less<>> sizes) : m_sizes(std::move(sizes)) {}
    [[nodiscard]] scene::PixelSize size(std::string_view picture) const override
    {
        const auto found = m_sizes.find(picture);
        // A picture missing from the table gets a default-constructed size.
        return found == m_sizes.end() ? scene::PixelSize{} : found->second;
    }

private:
    std::map<std::string, scene::PixelSize, std::less<>> m_sizes;
};

// The number of pixels in a set of rectangles, each counted as often as it is covered.
long long coverage(const std::vector<PixelRect>& rects)
{
    long long pixels = 0;
    for (const PixelRect& rect : rects) {
        // Each product is taken in long long and added in full, so pixels covered by two
        // rectangles are counted twice.
        pixels += static_cast<long long>(rect.width) * rect.height;
    }
    return pixels;
}

// Members are initialised in declaration order, so m_drawing is built after the scene and the size
// table it reads, and m_client after the scene whose client size it copies; only the background
// picture has a size here, 800 by 600.
class Drawing : public ::testing::Test {
protected:
    scene::Scene m_scene = scene::Scene::fromLayout();
    FixedSizes m_sizes{{{"sfondo", {800, 600}}}};
    scene::SceneDrawing m_drawing{m_scene, m_sizes};
    const PixelRect m_client{0, 0, m_scene.clientSize().width, m_scene.clientSize().height};

    [[nodiscard]] scene::ElementId id(const std::string& name, int index = -1) const
    {
        return index < 0 ? m_scene.find(name) : m_scene.find(name, index);
    }
    // Keeps the given element's steps in painting order; a step with no element, such as the
    // background, never matches.
    [[nodiscard]] std::vector<DrawStep> stepsOf(const std::vector<DrawStep>& steps, scene::ElementId element) const
    {
        std::vector<DrawStep> found;
        for (const DrawStep& step : steps) {
            if (step.element == element) {
                found.push_back(step);
            }
        }
        return found;
    }
};

TEST(PixelRegion, KeepsItsRectanglesApartAndCoversEveryPixelAddedOnce)
{
    struct Case {
        const char* what;
        std::vector<PixelRect> added;
        long long pixels;
    };
    // Expected counts are areas of the union: overlapping corners give 100 + 100 - 25 for the
    // shared 5 by 5 square = 175, and the cross gives 20 + 20 - 4 = 36; zero width or negative
    // height adds nothing.
    const Case cases[] = {
        {"one rectangle", {{0, 0, 10, 10}}, 100},
        {"the same twice", {{0, 0, 10, 10}, {0, 0, 10, 10}}, 100},
        {"overlapping corners", {{0, 0, 10, 10}, {5, 5, 10, 10}}, 175},
        {"one inside another", {{0, 0, 10, 10}, {2, 2, 3, 3}}, 100},
        {"a cross", {{4, 0, 2, 10}, {0, 4, 10, 2}}, 36},
        {"empty ones", {{0, 0, 0, 5}, {3, 3, 4, -1}}, 0},
    };
    for (const Case& c : cases) {
        PixelRegion region;
        for (const PixelRect& rect : c.added) {
            region.add(rect);
        }
        // Coverage counts overlaps twice, so it matches the union's area only if the region's
        // rectangles do not overlap.
        EXPECT_EQ(coverage(region.rects()), c.pixels) << c.what;
        // Every pixel of every added rectangle must also be contained; with the count above, the
        // region covers the union and nothing more.
        for (const PixelRect& rect : c.added) {
            for (int y = rect.top; y < rect.bottom(); ++y) {
                for (int x = rect.left; x < rect.right(); ++x) {
                    EXPECT_TRUE(region.contains({x, y})) << c.what;
                }
            }
        }
    }
}

TEST_F(Drawing, PaintsTheBackgroundFirstThenTheVisibleElementsFromTheBottomOfTheStackUp)
{
    // Hiding Image1(7) and emptying Label22's caption set up the two kinds of element that must
    // produce no step.
    m_scene.setVisible(id("Image1", 7), false);
    m_scene.setCaption(id("Label22"), "");
    const std::vector<DrawStep> steps = m_drawing.steps(PixelRegion(m_client).rects(), 1.0);
    ASSERT_FALSE(steps.empty());
    ASSERT_TRUE(std::holds_alternative<scene::PictureDraw>(steps.front().what));
    const auto& background = std::get<scene::PictureDraw>(steps.front().what);
    EXPECT_EQ(background.picture, "sfondo");
    // The background target is the picture's stored size from the size table, 800 by 600.
    EXPECT_EQ(background.target, (PixelRect{0, 0, 800, 600}));

    // Starting at the scene size and requiring each place to be strictly below the one before
    // proves that places fall from step to step, so no element gets two steps when the area is one
    // rectangle.
    int previousPlace = m_scene.size();
    for (std::size_t i = 1; i < steps.size(); ++i) {
        ASSERT_TRUE(steps[i].element.has_value());
        const scene::ElementId element = *steps[i].element;
        EXPECT_LT(element.place, previousPlace) << "each element once, from the bottom of the stack up";
        previousPlace = element.place;
        EXPECT_TRUE(m_scene.visible(element));
    }
    EXPECT_TRUE(stepsOf(steps, id("Image1", 7)).empty()) << "a hidden picture";
    EXPECT_TRUE(stepsOf(steps, id("Label22")).empty()) << "a label with an empty caption";
    // One rectangle of area gives Line1 exactly one step.
    EXPECT_EQ(stepsOf(steps, id("Line1")).size(), 1U);
}

TEST_F(Drawing, FillsTheButtonFaceExactlyWhereTheBackgroundDoesNotReach)
{
    // A 300 by 200 background leaves the rest of the client area uncovered, and the face fills
    // must cover exactly that rest.
    const FixedSizes small{{{"sfondo", {300, 200}}}};
    const scene::SceneDrawing drawing(m_scene, small);
    std::vector<PixelRect> faces;
    for (const DrawStep& step : drawing.steps(PixelRegion(m_client).rects(), 1.0)) {
        if (const auto* face = std::get_if<scene::FaceFill>(&step.what)) {
            EXPECT_EQ(face->area, step.clip);
            EXPECT_TRUE(face->area.intersected({0, 0, 300, 200}).empty());
            faces.push_back(face->area);
        }
    }
    // Each face fill matches its clip and misses the background rectangle, and together they sum
    // to the client area minus 300 by 200, so they tile the uncovered part.
    EXPECT_EQ(coverage(faces), coverage({m_client}) - 300LL * 200);

    // The fixture's 800 by 600 background covers the whole client area, so no face fill appears.
    for (const DrawStep& step : m_drawing.steps(PixelRegion(m_client).rects(), 1.0)) {
        EXPECT_FALSE(std::holds_alternative<scene::FaceFill>(step.what)) << "the design-size window shows no face";
    }
}

TEST_F(Drawing, ClipsEachElementToWhereItMeetsEachRectangleOfTheArea)
{
    PixelRegion area;
    area.add({0, 440, 100, 40}); // the left end of the number line and the start of its numbers
    area.add({600, 0, 40, 566});
    const std::vector<DrawStep> steps = m_drawing.steps(area.rects(), 1.0);
    for (const DrawStep& step : steps) {
        bool inside = false;
        for (const PixelRect& rect : area.rects()) {
            // A clip lies within a rectangle when intersecting with it changes nothing.
            inside = inside || step.clip.intersected(rect) == step.clip;
        }
        EXPECT_TRUE(inside) << "a clip within one rectangle of the area";
        if (step.element.has_value()) {
            // Element steps must also stay inside the element's reach, the area it may touch.
            const PixelRect reach = scene::SceneDrawing::reach(m_scene.design(*step.element));
            EXPECT_EQ(step.clip.intersected(reach), step.clip);
        }
    }
    const auto axis = stepsOf(steps, id("Line1"));
    // Line1's reach, x 36 to 733 and y 452 to 461, crosses the strip at x 0 to 100, y 440 to 480,
    // and the column at x 600 to 640, y 0 to 566, so it gets one step per rectangle.
    ASSERT_EQ(axis.size(), 2U) << "the axis crosses both rectangles";
    EXPECT_TRUE(stepsOf(steps, id("Image4")).empty()) << "the face lies outside the area";
}

TEST_F(Drawing, TakesThePictureCopyForTheScreenRatio)
{
    // Picture copies switch to scale 2 already at 1.25, below the 1.5 the cursor copy needs, and
    // every picture step drawn at a ratio must carry that ratio's scale.
    const std::pair<double, int> ratios[] = {{0.75, 1}, {1.0, 1}, {1.25, 2}, {1.5, 2}, {2.0, 2}, {3.0, 2}};
    for (const auto& [ratio, scale] : ratios) {
        EXPECT_EQ(scene::pictureCopyScale(ratio), scale) << ratio;
        for (const DrawStep& step : m_drawing.steps(PixelRegion(m_client).rects(), ratio)) {
            if (const auto* picture = std::get_if<scene::PictureDraw>(&step.what)) {
                EXPECT_EQ(picture->copyScale, scale) << ratio;
            }
        }
    }
}

TEST_F(Drawing, WritesCaptionsInTheirFontsAndGreysDisabledLabels)
{
    // Point sizes of the layout in pixels at 96 dots per inch.
    const std::pair<const char*, int> sizes[] = {
        {"Label22", 48}, {"Label27", 21}, {"Label1", 19}, {"Label28", 13}, {"Label30", 12},
    };
    // Label22 gets a caption so that it has a text step, since an empty caption gives none; Label1
    // is disabled to check greying.
    m_scene.setCaption(id("Label22"), "8");
    m_scene.setEnabled(id("Label1"), false);
    const std::vector<DrawStep> steps = m_drawing.steps(PixelRegion(m_client).rects(), 1.0);
    for (const auto& [name, pixels] : sizes) {
        const auto found = stepsOf(steps, id(name));
        ASSERT_EQ(found.size(), 1U) << name;
        const auto& text = std::get<scene::TextDraw>(found.front().what);
        EXPECT_EQ(text.font.pixelSize, pixels) << name;
        EXPECT_EQ(text.font.face, "Arial");
        EXPECT_TRUE(text.font.bold);
        EXPECT_EQ(text.box, scene::toPixels(m_scene.design(id(name)).rect));
        EXPECT_EQ(text.text, m_scene.caption(id(name)));
        // Only the disabled Label1 is greyed.
        EXPECT_EQ(text.greyed, std::string(name) == "Label1") << name;
    }
    const std::vector<DrawStep> sentence = stepsOf(steps, id("Label27"));
    const auto& sentenceText = std::get<scene::TextDraw>(sentence.front().what);
    // Label27 keeps designCaption set, while Label22, whose caption was changed above, has it
    // clear.
    EXPECT_EQ(sentenceText.color, (scene::TextColor{false, {0, 255, 255}}));
    EXPECT_TRUE(sentenceText.designCaption);
    const std::vector<DrawStep> minuend = stepsOf(steps, id("Label22"));
    EXPECT_FALSE(std::get<scene::TextDraw>(minuend.front().what).designCaption);
}

TEST_F(Drawing, RepaintsWhatTheChangedElementsMayTouchAndNothingElse)
{
    // Image5 and Image6 share one rectangle, which tests whether damage counts a shared rectangle
    // once.
    const std::vector<scene::ElementId> changed{id("Image5"), id("Image6"), id("Label26"), id("Line1")};
    const PixelRegion damage = m_drawing.damage(changed);
    long long expected = 0;
    PixelRegion reaches;
    for (const scene::ElementId element : changed) {
        const PixelRect reach = scene::SceneDrawing::reach(m_scene.design(element));
        reaches.add(reach);
        // Every pixel of each changed element's reach must be in the damage.
        for (int y = reach.top; y < reach.bottom(); ++y) {
            for (int x = reach.left; x < reach.right(); ++x) {
                ASSERT_TRUE(damage.contains({x, y}));
            }
        }
    }
    // The reaches are merged through a PixelRegion, so shared pixels count once; equal coverage
    // means the damage adds nothing beyond the union of the reaches.
    expected = coverage(reaches.rects());
    EXPECT_EQ(coverage(damage.rects()), expected) << "the faces share one rectangle: it is painted once";
    // A label may touch two pixels beyond its rectangle; a line its pen's width and two more beyond its ends.
    EXPECT_EQ(scene::SceneDrawing::reach(m_scene.design(id("Label26"))), (PixelRect{446, 494, 61, 61}));
    // Label26's reach of 61 by 61 at 446,494 is its rectangle grown by two pixels on each side.
    EXPECT_EQ(scene::SceneDrawing::reach(m_scene.design(id("Line1"))), (PixelRect{36, 452, 697, 9}));
}

} // namespace

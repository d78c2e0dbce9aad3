// The game's scene as built from its layout table, checked against facts that a slip in the table would break.
#include "ElementNames.h"

#include "scene/LayoutTable.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

using scene::Alignment;
using scene::ElementId;
using scene::ElementKind;
using scene::MousePointer;
using testsupport::numbered;

// Builds the scene from the layout table for each test and checks the element counts, unique names
// and stacking order. It also checks the arithmetic rules behind the number line, the ticks, the
// hunters and fish, and the overlaps that hit testing depends on. Lookups go through find, by name
// or by name and index, while nameAt reads the element at a stacking place directly. kPositions
// counts the number line's positions, 0 to 20.
constexpr int kPositions = 21;

class LayoutTable : public ::testing::Test {
protected:
    const scene::Scene m_scene = scene::Scene::fromLayout();

    [[nodiscard]] const scene::ElementDesign& named(const std::string& name) const
    {
        return m_scene.design(m_scene.find(name));
    }
    [[nodiscard]] const scene::ElementDesign& member(const std::string& name, int index) const
    {
        return m_scene.design(m_scene.find(name, index));
    }
    [[nodiscard]] std::string nameAt(int place) const
    {
        // A place is an index into the stacking order, with 0 on top, so this reads an element
        // without knowing its name.
        return testsupport::displayName(m_scene.design(ElementId{place}));
    }
};

TEST_F(LayoutTable, HoldsThirtyLabelsFiftyFivePicturesAndTwentyTwoLines)
{
    std::map<ElementKind, int> counts;
    for (const auto& design : scene::layoutTable()) {
        ++counts[design.kind];
    }
    // 30 + 55 + 22 = 107, so the table holds no element of any other kind.
    EXPECT_EQ(scene::layoutTable().size(), 107U);
    EXPECT_EQ(counts[ElementKind::Label], 30);
    EXPECT_EQ(counts[ElementKind::Image], 55);
    EXPECT_EQ(counts[ElementKind::Line], 22);
}

TEST_F(LayoutTable, NamesAreUniqueAndTheArraysHoldEachIndexOnce)
{
    std::set<std::string> names;
    for (int place = 0; place < m_scene.size(); ++place) {
        // set::insert returns false for a name already seen, and the message names the duplicate.
        EXPECT_TRUE(names.insert(nameAt(place)).second) << nameAt(place) << " appears twice";
    }
    for (int k = 0; k < kPositions; ++k) {
        EXPECT_TRUE(names.contains(testsupport::member("Image1", k)));
        EXPECT_TRUE(names.contains(testsupport::member("Image2", k)));
    }
    // The labels run up to Label31 with no Label25, which is how thirty labels fill that range.
    EXPECT_FALSE(names.contains("Label25"));
    EXPECT_TRUE(names.contains("Label31"));
    EXPECT_TRUE(names.contains("Image15"));
    EXPECT_TRUE(names.contains("Line22"));
}

TEST_F(LayoutTable, ElementsLieInTheSceneOrderWithImage3OnTop)
{
    // Runs of the scene order: first place (0 = top of the stack), then the names that follow one another.
    struct Run {
        int firstPlace;
        std::vector<std::string> names;
    };
    auto sequence = [](const std::string& prefix, int from, int to, bool indexed) {
        std::vector<std::string> names;
        for (int i = from; i <= to; ++i) {
            names.push_back(indexed ? testsupport::member(prefix, i) : numbered(prefix, i));
        }
        return names;
    };
    // The runs start at 0, 9, 25, 46, 62, 81 and 101, and their lengths add up to 107, so together
    // they fix every place. Every number label sits above Image9 at place 61, which is why the
    // numbers win where they overlap it.
    const std::vector<Run> runs = {
        {0, {"Image3", "Image1(1)", "Image1(0)", "Line1", "Line6", "Line2", "Line3", "Line4", "Line5"}},
        {9, sequence("Line", 7, 22, false)},
        {25, sequence("Label", 1, 21, false)},
        {46,
         {"Image2(0)", "Label22", "Label23", "Label24", "Label26", "Label27", "Image4", "Image5", "Image6", "Label28",
          "Label29", "Label30", "Label31", "Image7", "Image8", "Image9"}},
        {62, sequence("Image1", 2, 20, true)},
        {81, sequence("Image2", 1, 20, true)},
        {101, sequence("Image", 10, 15, false)},
    };
    for (const Run& run : runs) {
        for (std::size_t i = 0; i < run.names.size(); ++i) {
            EXPECT_EQ(nameAt(run.firstPlace + static_cast<int>(i)), run.names[i]);
        }
    }
}

TEST_F(LayoutTable, NumberLabelsFollowTheirRuleForEveryPosition)
{
    for (int k = 0; k < kPositions; ++k) {
        SCOPED_TRACE(k);
        // Label k+1 shows the number k: Label1 shows 0 and Label21 shows 20.
        const auto& design = named(numbered("Label", k + 1));
        // Positions step by 480 twips while each label is 495 wide; for k = 2 the label spans
        // 1680..2174.
        EXPECT_EQ(design.rect.left, 720 + 480 * k);
        EXPECT_EQ(design.rect.top, 7080);
        EXPECT_EQ(design.rect.width, 495);
        EXPECT_EQ(design.rect.height, 495);
        EXPECT_EQ(design.caption, std::to_string(k));
        EXPECT_EQ(design.alignment, Alignment::Center);
        EXPECT_DOUBLE_EQ(design.font.pointSize, 14.25);
        EXPECT_EQ(design.font.face, "Arial");
        EXPECT_TRUE(design.font.bold);
        EXPECT_TRUE(design.foreColor.isButtonText);
        EXPECT_EQ(design.pointer, MousePointer::Custom);
        EXPECT_EQ(design.mouseIcon, "manina");
        EXPECT_TRUE(design.toolTip.empty());
    }
}

TEST_F(LayoutTable, EachPositionHasItsTickUnderTheCentreOfItsLabel)
{
    // Tick names run Line2..Line5 for 0..3, Line7..Line18 for 4..15, Line6 for 16, Line19..Line22 for 17..20.
    auto tickName = [](int k) {
        // For example, k = 3 gives Line5, k = 4 gives Line7, k = 16 gives Line6 and k = 17 gives
        // Line19.
        if (k <= 3) {
            return 2 + k;
        }
        if (k <= 15) {
            return 7 + (k - 4);
        }
        return k == 16 ? 6 : 19 + (k - 17);
    };
    for (int k = 0; k < kPositions; ++k) {
        SCOPED_TRACE(k);
        const auto& tick = named(numbered("Line", tickName(k)));
        const int x = 960 + 480 * k;
        EXPECT_EQ(tick.kind, ElementKind::Line);
        EXPECT_EQ(tick.ends.x1, x);
        EXPECT_EQ(tick.ends.x2, x);
        EXPECT_EQ(tick.ends.y1, 6720);
        EXPECT_EQ(tick.ends.y2, 6960);
        // The label's centre lies 7.5 twips right of its tick: doubled to stay in whole numbers.
        const auto& label = named(numbered("Label", k + 1));
        // For k = 0: 2 * 720 + 495 = 1935 = 2 * 960 + 15.
        EXPECT_EQ(2 * label.rect.left + label.rect.width, 2 * x + 15);
    }
    // Every line, ticks and axis alike, must have the border colour Rgb{0, 0, 255} and a border
    // width of 2.
    for (const auto& design : scene::layoutTable()) {
        if (design.kind == ElementKind::Line) {
            EXPECT_EQ(design.borderColor, (scene::Rgb{0, 0, 255}));
            EXPECT_EQ(design.borderWidth, 2);
        }
    }
    const auto& axis = named("Line1");
    EXPECT_EQ(axis.ends.x1, 600);
    EXPECT_EQ(axis.ends.x2, 10920);
    EXPECT_EQ(axis.ends.y1, 6840);
    EXPECT_EQ(axis.ends.y2, 6840);
}

TEST_F(LayoutTable, HuntersAndFishFollowTheirRulesForEveryPosition)
{
    for (int k = 0; k < kPositions; ++k) {
        SCOPED_TRACE(k);
        const auto& hunter = member("Image1", k);
        EXPECT_EQ(hunter.rect.left, 840 + 480 * k);
        EXPECT_EQ(hunter.rect.top, 2880);
        EXPECT_EQ(hunter.rect.width, 1200);
        EXPECT_EQ(hunter.rect.height, 3885);
        EXPECT_EQ(hunter.picture, "predatore_diagonale");
        EXPECT_EQ(hunter.toolTip, "ORA TI CATTURO!");
        EXPECT_EQ(hunter.pointer, MousePointer::Default);

        const auto& fish = member("Image2", k);
        EXPECT_EQ(fish.picture, "pesciolino");
        EXPECT_EQ(fish.toolTip, "AIUTOOOO!!!");
        EXPECT_EQ(fish.pointer, MousePointer::Default);
        EXPECT_EQ(fish.rect.top, 3000);
        EXPECT_EQ(fish.rect.width, 255);
        // The fish hangs 840 twips right of its hunter's left edge and 120 below its top.
        EXPECT_EQ(fish.rect.left, hunter.rect.left + 840);
        EXPECT_EQ(fish.rect.top, hunter.rect.top + 120);
        // Only the last fish, Image2(20), is taller: 1080 twips against 720.
        EXPECT_EQ(fish.rect.height, k == 20 ? 1080 : 720);
    }
}

TEST_F(LayoutTable, OverlapsAreWhereTheGameExpectsThem)
{
    // Neighbouring numbers overlap by one pixel.
    for (int n = 1; n < kPositions; ++n) {
        // Label n ends at 1215 + 480(n - 1) and Label n+1 starts at 1200 + 480(n - 1), so they
        // overlap by 15 twips, which is one pixel.
        EXPECT_EQ(named(numbered("Label", n)).rect.right() - named(numbered("Label", n + 1)).rect.left, 15);
    }
    // The exit picture covers the lowest 135 twips of Label1..Label7 and none of Label8.
    const auto& exit = named("Image9").rect;
    for (int n = 1; n <= 8; ++n) {
        const auto& label = named(numbered("Label", n)).rect;
        // Two spans overlap only if each starts before the other ends, so rectangles that merely
        // touch at a half-open edge do not count.
        const bool acrossX = label.left < exit.right() && exit.left < label.right();
        EXPECT_EQ(acrossX, n <= 7) << "Label" << n;
        // Every number label ends at 7575, so this puts the exit picture's top at 7440.
        EXPECT_EQ(label.bottom() - exit.top, 135);
    }
    // The faces reach 120 twips past the right edge of the client area.
    for (const char* face : {"Image4", "Image5", "Image6"}) {
        // The hit-testing case that widens the shown window past the design size relies on these
        // 120 twips.
        EXPECT_EQ(named(face).rect.right() - scene::layoutForm().clientWidth, 120) << face;
    }
}

} // namespace

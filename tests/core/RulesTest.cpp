// Posing, reading, judging and counting: the rules of a round, without a scene.
#include "ScriptedRandom.h"

#include "logic/ArithmeticCheck.h"
#include "logic/ReferenceList.h"
#include "logic/RuleError.h"
#include "logic/Rules.h"
#include "logic/SeededRandom.h"
#include "scene/RuntimeError.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <utility>

namespace {

using logic::FormVariables;
using testsupport::ScriptedRandom;

// What an operation raised: a rule's fault, or the element error of an empty slot.
enum class Raised { Nothing, Bounds, Arithmetic, Element };

constexpr double kJustBelowOne = 1.0 - std::numeric_limits<double>::epsilon() / 2.0;

Raised faultOf(const auto& operation)
{
    try {
        operation();
    } catch (const logic::RuleError& error) {
        return error.fault() == logic::RuleFault::Bounds ? Raised::Bounds : Raised::Arithmetic;
    } catch (const scene::ElementError&) {
        return Raised::Element;
    }
    return Raised::Nothing;
}

FormVariables posed(std::vector<double> draws)
{
    FormVariables vars;
    ScriptedRandom random(std::move(draws));
    logic::PoseProblem(vars, random, 0.0F);
    return vars;
}

TEST(PoseProblem, TheLargestDrawGivesTwentyAndNineteen)
{
    const FormVariables vars = posed({kJustBelowOne, kJustBelowOne});
    EXPECT_EQ(vars.n1, 20.0F);
    EXPECT_EQ(vars.n2, 19.0F);
    EXPECT_EQ(vars.somma, 1.0F);
}

TEST(PoseProblem, ADrawOfOneOrMoreIsTakenAsTheLargestDrawBelowOne)
{
    // A generator that returned 1 would otherwise pose 20 - 20.
    for (const double draw : {1.0, 1.5}) {
        const FormVariables vars = posed({draw, draw});
        EXPECT_EQ(vars.n1, 20.0F);
        EXPECT_EQ(vars.n2, 19.0F);
    }
}

TEST(PoseProblem, SeedsOnceAndRedrawsOnlyTheSubtrahendUntilItFits)
{
    FormVariables vars;
    ScriptedRandom random({0.0, 0.5, 0.9, 0.07});
    logic::PoseProblem(vars, random, 4321.5F);
    EXPECT_EQ(vars.n1, 1.0F);
    EXPECT_EQ(vars.n2, 1.0F); // 10 and 18 were above 1 and drawn again
    EXPECT_EQ(vars.somma, 0.0F);
    EXPECT_EQ(random.drawsTaken(), 4U);
    EXPECT_EQ(random.seeds(), std::vector<float>{4321.5F});
}

TEST(PoseProblem, EightMinusThreeFromItsDraws)
{
    const FormVariables vars = posed({0.36, 0.16});
    EXPECT_EQ(vars.n1, 8.0F);
    EXPECT_EQ(vars.n2, 3.0F);
    EXPECT_EQ(vars.somma, 5.0F);
}

TEST(PoseProblem, ASignallingNaNDrawIsAnArithmeticError)
{
    EXPECT_EQ(faultOf([] { (void)posed({std::numeric_limits<double>::signaling_NaN()}); }), Raised::Arithmetic);
}

// Over many seeds the 229 possible problems come up with the probabilities of the rules: 1/(20(a+1)) for a
// minuend a up to 19, and 1/400 for each of the 20 problems with minuend 20.
TEST(PoseProblem, ProblemsFollowTheirDistributionOverManySeeds)
{
    constexpr int kRounds = 200'000;
    constexpr float kSeedStep = 0.25F; // seeds as a clock would give them, a quarter second apart
    logic::SeededRandom random;
    std::map<std::pair<int, int>, int> counts;
    for (int round = 0; round < kRounds; ++round) {
        FormVariables vars;
        logic::PoseProblem(vars, random, static_cast<float>(round) * kSeedStep);
        ASSERT_GE(vars.n1, 1.0F);
        ASSERT_LE(vars.n1, 20.0F);
        ASSERT_LE(vars.n2, std::min(vars.n1, 19.0F));
        ASSERT_EQ(vars.somma, vars.n1 - vars.n2);
        if (vars.n1 == 20.0F) {
            ASSERT_GE(vars.somma, 1.0F);
        }
        ++counts[{static_cast<int>(vars.n1), static_cast<int>(vars.n2)}];
    }
    EXPECT_EQ(counts.size(), 229U);

    double chiSquare = 0.0;
    for (int a = 1; a <= 20; ++a) {
        for (int b = 0; b <= std::min(a, 19); ++b) {
            const double p = a == 20 ? 1.0 / 400.0 : 1.0 / (20.0 * (a + 1));
            const double expected = p * kRounds;
            const double observed = counts[{a, b}];
            chiSquare += (observed - expected) * (observed - expected) / expected;
        }
    }
    // 228 degrees of freedom: mean 228, standard deviation about 21.4. A bound of 330 is about 4.8 standard
    // deviations out (p < 1e-5), while a skew of a few percent in any row would add thousands.
    EXPECT_LT(chiSquare, 330.0);
}

TEST(SeededRandom, DrawsStayBelowOneEvenFromTheLargestBits)
{
    EXPECT_LT(logic::SeededRandom::unitFromBits(std::numeric_limits<std::uint64_t>::max()), 1.0);
    EXPECT_EQ(logic::SeededRandom::unitFromBits(0), 0.0);
}

TEST(SeededRandom, TheSameSeedRepeatsItsDrawsAndAnotherSeedDoesNot)
{
    logic::SeededRandom first;
    logic::SeededRandom second;
    first.seed(3600.25F);
    second.seed(3600.25F);
    const double draw = first.draw();
    EXPECT_EQ(draw, second.draw());
    second.seed(3600.5F);
    EXPECT_NE(draw, second.draw());
}

TEST(CaptionValue, ReadsTheNumberAtTheStartOfTheText)
{
    const std::pair<const char*, double> cases[] = {
        {"0", 0.0},   {"7", 7.0},      {"20", 20.0}, {" 12", 12.0}, {"+3", 3.0}, {"-2", -2.0},
        {"3.5", 3.5}, {"12abc", 12.0}, {"", 0.0},    {"abc", 0.0},  {"  ", 0.0}, {"1e2", 100.0},
        {"7e", 7.0},  {".5", 0.5},     {"-", 0.0},   {"2.", 2.0},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(logic::CaptionValue(text), value) << '"' << text << '"';
    }
}

TEST(JudgeAnswer, IsRightExactlyWhenTheCaptionEqualsTheResult)
{
    for (int somma = 0; somma <= 20; ++somma) {
        for (int k = 0; k <= 20; ++k) {
            EXPECT_EQ(logic::JudgeAnswer(std::to_string(k), static_cast<float>(somma)), k == somma);
        }
    }
}

TEST(NumberText, WritesWholeNumbersAsBareDigits)
{
    const std::pair<float, const char*> cases[] = {
        {0.0F, "0"},
        {-0.0F, "0"},
        {1.0F, "1"},
        {7.0F, "7"},
        {10.0F, "10"},
        {20.0F, "20"},
        {125.0F, "125"},
        {1'000'000.0F, "1000000"},
        {9'999'999.0F, "9999999"},
        {16'777'216.0F, "16777216"},
        {0.5F, "0.5"},
        {0.1F, "0.1"},
        {-2.25F, "-2.25"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(logic::NumberText(value), text) << value;
    }
}

TEST(Count, AddsOneAndStopsGrowingAtTwoToTheTwentyFourth)
{
    float counter = 0.0F;
    logic::Count(counter);
    EXPECT_EQ(counter, 1.0F);
    counter = 16'777'216.0F;
    logic::Count(counter);
    EXPECT_EQ(counter, 16'777'216.0F);
}

TEST(Count, StoresTheSumThenRaisesTheArithmeticError)
{
    float counter = std::numeric_limits<float>::signaling_NaN();
    EXPECT_EQ(faultOf([&] { logic::Count(counter); }), Raised::Arithmetic);
    EXPECT_TRUE(std::isnan(counter));
}

// The check reads a step's operands and result, the one thing that a machine without status flags has; where the
// flags exist it reads them as well.
TEST(ArithmeticCheck, TellsInvalidStepsAndOverflowsFromTheirOperandsAndResult)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kQuiet = std::numeric_limits<double>::quiet_NaN();
    const double signalling = std::numeric_limits<double>::signaling_NaN();
    struct Step {
        const char* what;
        std::initializer_list<double> operands;
        double result;
        bool raised;
    };
    const Step steps[] = {
        {"an ordinary sum", {2.0, 3.0}, 5.0, false},
        {"infinity times zero", {kInf, 0.0}, kQuiet, true},
        {"a quiet NaN carried through", {kQuiet, 1.0}, kQuiet, false},
        {"a signalling NaN operand", {signalling, 1.0}, kQuiet, true},
        {"an overflow", {1e308, 10.0}, kInf, true},
        {"an infinity carried through", {kInf, 1.0}, kInf, false},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(logic::ArithmeticCheck::raised(step.operands, step.result), step.raised) << step.what;
    }
    const float floatSignalling = std::numeric_limits<float>::signaling_NaN();
    EXPECT_TRUE(logic::ArithmeticCheck::raised({floatSignalling, 1.0F}, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(logic::ArithmeticCheck::raised({3e38F, 3e38F}, std::numeric_limits<float>::infinity()));
}

// Qt, on the desktop, sets the C library's locale from the environment; an Italian one writes a comma for the
// decimal point. Captions are read and written with a point all the same.
TEST(CaptionValue, ReadsAndWritesAPointWhateverTheLocale)
{
    const char* const italian = std::setlocale(LC_ALL, "it_IT.UTF-8");
    ASSERT_NE(italian, nullptr) << "the Italian locale is not available (LOCPATH)";
    EXPECT_EQ(logic::CaptionValue("3.5"), 3.5);
    EXPECT_EQ(logic::CaptionValue("12"), 12.0);
    EXPECT_EQ(logic::NumberText(0.5F), "0.5");
    EXPECT_EQ(logic::NumberText(125.0F), "125");
    std::setlocale(LC_ALL, "C");
}

TEST(ReferenceList, RefusesIndicesOutsideTheListAndEmptySlots)
{
    logic::ReferenceList list;
    list.set(20, scene::ElementId{5});
    EXPECT_EQ(list.at(20), scene::ElementId{5});
    EXPECT_EQ(faultOf([&] { (void)list.at(22); }), Raised::Bounds);
    EXPECT_EQ(faultOf([&] { (void)list.at(-1); }), Raised::Bounds);
    EXPECT_EQ(faultOf([&] { list.set(22, scene::ElementId{0}); }), Raised::Bounds);
    EXPECT_EQ(faultOf([&] { (void)list.at(21); }), Raised::Element);
}

TEST(ReferenceList, ConvertsFormVariablesToWholeIndices)
{
    EXPECT_EQ(logic::ReferenceList::indexFrom(20.0F), 20);
    EXPECT_EQ(logic::ReferenceList::indexFrom(2.5F), 2); // ties go to the even neighbour
    EXPECT_EQ(logic::ReferenceList::indexFrom(3.5F), 4);
    EXPECT_EQ(faultOf([] { (void)logic::ReferenceList::indexFrom(1e10F); }), Raised::Bounds);
    EXPECT_EQ(faultOf([] { (void)logic::ReferenceList::indexFrom(std::nanf("")); }), Raised::Bounds);
}

} // namespace

#include "logic/Rules.h"

#include "logic/ArithmeticCheck.h"
#include "logic/RandomSource.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace logic {

namespace {

constexpr float kSpan = 20.0F;             // the span of each draw
constexpr float kOne = 1.0F;               // the offset of the minuend and the step of both counters
constexpr float kLargestWholeText = 1e18F; // whole numbers below this are written as plain digits

// A draw clamped into [0, 1): a generator that returns 1 would otherwise pose 20 - 20.
double drawBelowOne(RandomSource& random)
{
    const double r = random.draw();
    constexpr double kBelowOne = 1.0 - std::numeric_limits<double>::epsilon() / 2.0;
    if (r >= 1.0) {
        return kBelowOne;
    }
    if (r < 0.0) {
        return 0.0;
    }
    return r;
}

// The compiler knows nothing of the floating-point status flags: it may fold an operation whose operands it can
// see, or move it across the clearing and testing of the flags. Each checked step therefore reads its operands
// from volatile locals, so that the operation is done at run time, after the check began and before it verifies.

// floor(r * 20 + offset), formed in double precision and checked before it is rounded down.
float scaledDraw(double r, float offset)
{
    const ArithmeticCheck check;
    const volatile double input = r; // volatile: see above
    const volatile double scaled = input * static_cast<double>(kSpan) + static_cast<double>(offset);
    check.verify();
    return static_cast<float>(std::floor(scaled));
}

} // namespace

void PoseProblem(FormVariables& variables, RandomSource& random, float seed)
{
    random.seed(seed);
    do {
        variables.n1 = scaledDraw(drawBelowOne(random), kOne);
    } while (variables.n1 > kSpan);
    do {
        variables.n2 = scaledDraw(drawBelowOne(random), 0.0F);
    } while (variables.n2 > variables.n1);

    const ArithmeticCheck check;
    const volatile float minuend = variables.n1; // volatile: the subtraction happens inside the check
    const volatile float subtrahend = variables.n2;
    variables.somma = minuend - subtrahend;
    check.verify();
}

double CaptionValue(std::string_view text)
{
    std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return 0.0;
    }
    if (text[start] == '+') {
        ++start;
    }
    const char* const first = text.data() + start;
    const char* const last = text.data() + text.size();
    double value = 0.0;
    const auto result = std::from_chars(first, last, value);
    return result.ec == std::errc{} ? value : 0.0;
}

bool JudgeAnswer(std::string_view caption, float somma)
{
    const auto answer = static_cast<float>(CaptionValue(caption));
    return answer == somma;
}

std::string NumberText(float value)
{
    const bool whole = std::trunc(value) == value;
    if (whole && std::fabs(value) < kLargestWholeText) {
        const auto number = static_cast<long long>(value);
        return std::to_string(number);
    }
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
}

void Count(float& counter)
{
    const ArithmeticCheck check;
    const volatile float before = counter; // volatile: the addition happens inside the check
    counter = before + kOne;
    check.verify();
}

} // namespace logic

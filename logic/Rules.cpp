#include "logic/Rules.h"

#include "logic/ArithmeticCheck.h"
#include "logic/RandomSource.h"

#include <algorithm>
#include <array>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace logic {

namespace {

constexpr float kSpan = 20.0F;             // the span of each draw
constexpr float kOne = 1.0F;               // the offset of the minuend and the step of both counters
constexpr float kLargestWholeText = 1e18F; // whole numbers below this are written as plain digits
constexpr int kFloatDigits = std::numeric_limits<float>::max_digits10;

// A draw clamped into [0, 1): a generator that returns 1 would otherwise pose 20 - 20.
double drawBelowOne(RandomSource& random)
{
    // Volatile: a compiler may turn these comparisons into a minimum and a maximum, which on WebAssembly make any NaN
    // a quiet one, and the arithmetic check would no longer see a signalling draw.
    const volatile double r = random.draw();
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
    check.verify<double>({input, static_cast<double>(kSpan), static_cast<double>(offset)}, scaled);
    return static_cast<float>(std::floor(scaled));
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The decimal literal at the start of a text, as far as it goes: a sign, digits with a point among them, and an
// exponent; empty where the text starts with no digit.
std::string_view leadingDecimal(std::string_view text)
{
    std::size_t end = 0;
    const auto digitsFrom = [&text](std::size_t at) {
        while (at < text.size() && isDigit(text[at])) {
            ++at;
        }
        return at;
    };
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) {
        ++end;
    }
    const std::size_t whole = end;
    end = digitsFrom(end);
    std::size_t digits = end - whole;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fraction = end + 1;
        end = digitsFrom(fraction);
        digits += end - fraction;
    }
    if (digits == 0) {
        return {};
    }
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        if (const std::size_t after = digitsFrom(exponent); after > exponent) {
            end = after;
        }
    }
    return text.substr(0, end);
}

// The text with its first `from` written as `to`.
std::string withPoint(std::string_view text, std::string_view from, std::string_view to)
{
    const std::size_t point = text.find(from);
    if (point == std::string_view::npos) {
        return std::string(text);
    }
    std::string written(text.substr(0, point));
    written.append(to);
    written.append(text.substr(point + from.size()));
    return written;
}

// A decimal literal's value, correctly rounded, whatever the C library's locale: Qt sets the locale on the desktop
// from the environment, and an Italian one writes and reads a comma for the point.
double decimalValue(std::string_view literal)
{
    return std::strtod(withPoint(literal, ".", std::localeconv()->decimal_point).c_str(), nullptr);
}

// A value written with this many significant digits, with a point whatever the locale.
std::string withDigits(double value, int digits)
{
    std::array<char, 64> buffer{};
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the C library's %g is the shortest form wanted here
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*g", digits, value);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(std::max(length, 0)));
    return withPoint(text, std::localeconv()->decimal_point, ".");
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
    check.verify<float>({minuend, subtrahend}, variables.somma);
}

double CaptionValue(std::string_view text)
{
    std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return 0.0;
    }
    const std::string_view literal = leadingDecimal(text.substr(start));
    return literal.empty() ? 0.0 : decimalValue(literal);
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
    // The fewest digits that read back as the same value.
    for (int digits = 1; digits < kFloatDigits; ++digits) {
        std::string text = withDigits(static_cast<double>(value), digits);
        if (const std::string_view literal = leadingDecimal(text);
            literal.size() == text.size() && static_cast<float>(decimalValue(literal)) == value) {
            return text;
        }
    }
    return withDigits(static_cast<double>(value), kFloatDigits);
}

void Count(float& counter)
{
    const ArithmeticCheck check;
    const volatile float before = counter; // volatile: the addition happens inside the check
    counter = before + kOne;
    check.verify<float>({before, kOne}, counter);
}

} // namespace logic

#include "Problems.h"

namespace testsupport {

namespace {

constexpr double kSpan = 20.0;  // each draw is spread over 20 whole numbers
constexpr double kMiddle = 0.5; // the middle of a number's interval

} // namespace

std::vector<double> drawsFor(int n1, int n2)
{
    return {(n1 - 1 + kMiddle) / kSpan, (n2 + kMiddle) / kSpan};
}

} // namespace testsupport

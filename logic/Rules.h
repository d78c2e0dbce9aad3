#pragma once

#include "logic/FormVariables.h"

#include <string>
#include <string_view>

namespace logic {

class RandomSource;

// Seeds the generator and poses a new subtraction into n1, n2 and somma.
void PoseProblem(FormVariables& variables, RandomSource& random, float seed);

// The decimal number at the start of a text (leading blanks skipped); 0 when there is none.
[[nodiscard]] double CaptionValue(std::string_view text);

// True when the number of the clicked caption, in single precision, equals somma.
[[nodiscard]] bool JudgeAnswer(std::string_view caption, float somma);

// A counter's caption: a whole number as its bare decimal digits; any other value in its shortest form.
[[nodiscard]] std::string NumberText(float value);

// counter := counter + 1 in single precision, stored first, then the arithmetic check.
void Count(float& counter);

} // namespace logic

#pragma once

#include "scene/ElementDesign.h"

#include <string>
#include <string_view>

namespace testsupport {

// A numbered element's name: numbered("Label", 7) is "Label7".
[[nodiscard]] std::string numbered(std::string_view prefix, int number);

// A member of an element array: member("Image1", 5) is "Image1(5)".
[[nodiscard]] std::string member(std::string_view array, int index);

// An element as the game names it: "Label26", or "Image1(5)" for a member of an element array.
[[nodiscard]] std::string displayName(const scene::ElementDesign& design);

// The label of the number k of the number line: Label(k+1).
[[nodiscard]] std::string numberLabel(int k);

} // namespace testsupport

#pragma once

#include "scene/ElementDesign.h"
#include "scene/FormDesign.h"

#include <span>

namespace scene {

// The number of elements in the scene.
inline constexpr int kElementCount = 107;

// The window's design-time settings.
[[nodiscard]] const FormDesign& layoutForm();

// The 107 elements in the scene order; the first is the top of the stack.
[[nodiscard]] std::span<const ElementDesign> layoutTable();

} // namespace scene

#pragma once

#include "scene/ElementSpec.h"
#include "scene/FormSpec.h"

#include <span>

namespace scene {

// The number of elements in the scene.
inline constexpr int kElementCount = 107;

// The window's design-time settings.
[[nodiscard]] const FormSpec& layoutForm();

// The 107 elements in the scene order; the first is the top of the stack.
[[nodiscard]] std::span<const ElementSpec> layoutTable();

} // namespace scene

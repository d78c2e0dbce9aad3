#pragma once

#include <string_view>

namespace host {

// The program's name, as it is started and as it signs its messages.
inline constexpr std::string_view kProgramName = "contalino";

} // namespace host

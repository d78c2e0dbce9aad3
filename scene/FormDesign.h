#pragma once

#include <string_view>

namespace scene {

// The window's design-time settings.
struct FormDesign {
    std::string_view caption;
    int clientWidth = 0;  // twips
    int clientHeight = 0; // twips
    std::string_view picture;
};

} // namespace scene

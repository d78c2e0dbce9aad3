#pragma once

#include "scene/Units.h"

#include <string_view>

namespace scene {

// The stored size of each picture at 1x, as the pictures' own catalogue gives it; empty for an unknown name.
class PictureSizes {
public:
    virtual ~PictureSizes() = default;

    [[nodiscard]] virtual PixelSize size(std::string_view picture) const = 0;
};

} // namespace scene

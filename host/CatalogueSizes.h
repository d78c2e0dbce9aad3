#pragma once

#include "scene/PictureSizes.h"

namespace host {

// The pictures' stored sizes as the catalogue built into the program gives them.
class CatalogueSizes final : public scene::PictureSizes {
public:
    [[nodiscard]] scene::PixelSize size(std::string_view picture) const override;
};

} // namespace host

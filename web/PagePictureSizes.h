#pragma once

#include "scene/PictureSizes.h"

namespace web {

// The pictures' stored sizes as the page's copy of the pictures' manifest gives them.
class PagePictureSizes final : public scene::PictureSizes {
public:
    [[nodiscard]] scene::PixelSize size(std::string_view picture) const override;
};

} // namespace web

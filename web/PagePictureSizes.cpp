/*
 * Reads a picture's stored size from the page's script, which writes the width and height into a
 * two-word buffer.
 */
#include "web/PagePictureSizes.h"

#include "web/PageInterface.h"

#include <array>
#include <cstdint>

namespace web {

scene::PixelSize PagePictureSizes::size(std::string_view picture) const
{
    std::array<std::int32_t, 2> size{};
    page_pictureSize(picture.data(), static_cast<int>(picture.size()), size.data());
    return {size[0], size[1]};
}

} // namespace web

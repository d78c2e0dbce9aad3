/*
 * Asks the page's script for a picture's stored size, fetching the width and the height in
 * separate calls by name.
 */
#include "web/PagePictures.h"

#include "web/PageInterface.h"

namespace web {

scene::PixelSize PagePictures::size(std::string_view picture) const
{
    const int length = static_cast<int>(picture.size());
    return {page_pictureWidth(picture.data(), length), page_pictureHeight(picture.data(), length)};
}

} // namespace web

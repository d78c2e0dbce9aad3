/*
 * Answers the scene's picture-size questions from the built-in catalogue, converting the size to
 * the scene's own type.
 */
#include "host/CatalogueSizes.h"

#include "art/Catalogue.h"

namespace host {

scene::PixelSize CatalogueSizes::size(std::string_view picture) const
{
    const QSize stored = art::Catalogue::size(picture);
    return {stored.width(), stored.height()};
}

} // namespace host

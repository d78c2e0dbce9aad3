/*
 * Serves the pictures built into the program by passing each request straight to the art
 * catalogue, through one shared instance.
 */
#include "host/PictureSource.h"

#include "art/Catalogue.h"

namespace host {

const BuiltInPictures& BuiltInPictures::instance()
{
    // Made once, on first use.
    static const BuiltInPictures pictures;
    return pictures;
}

QImage BuiltInPictures::copy(std::string_view name, QSize logicalSize, int scale) const
{
    return art::Catalogue::builtIn(name, logicalSize, scale);
}

QImage BuiltInPictures::readyScaled(std::string_view name, QSize logicalSize, int scale, QSize pixels) const
{
    return art::Catalogue::readyScaled(name, logicalSize, scale, pixels);
}

} // namespace host

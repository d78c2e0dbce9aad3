#include "art/Catalogue.h"

#include "art/BuiltInArt.h"

#include <QPixmap>

#include <algorithm>

namespace art {

namespace {

constexpr int kBytesPerPixel = 4;

const PictureFacts* facts(std::string_view name)
{
    const std::span<const PictureFacts> all = pictureFacts();
    const auto found = std::ranges::find(all, name, &PictureFacts::name);
    return found == all.end() ? nullptr : &*found;
}

QImage wrap(const BuiltInPicture& copy)
{
    const int width = copy.width * copy.scale;
    const int height = copy.height * copy.scale;
    const QImage::Format format =
        copy.format == PixelFormat::Opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    return {builtInPixels() + copy.offset, width, height, static_cast<qsizetype>(width) * kBytesPerPixel, format};
}

} // namespace

std::vector<std::string_view> Catalogue::names()
{
    std::vector<std::string_view> result;
    for (const PictureFacts& picture : pictureFacts()) {
        result.push_back(picture.name);
    }
    return result;
}

QSize Catalogue::size(std::string_view name)
{
    const PictureFacts* found = facts(name);
    return found == nullptr ? QSize() : QSize(found->width, found->height);
}

bool Catalogue::keyed(std::string_view name)
{
    const PictureFacts* found = facts(name);
    return found != nullptr && found->keyed;
}

QImage Catalogue::builtIn(std::string_view name, QSize logicalSize, int scale)
{
    for (const BuiltInPicture& copy : builtInPictures()) {
        if (copy.name == name && copy.width == logicalSize.width() && copy.height == logicalSize.height() &&
            copy.scale == scale) {
            return wrap(copy);
        }
    }
    return {};
}

QPoint Catalogue::cursorHotspot()
{
    const Hotspot hotspot = art::cursorHotspot();
    return {hotspot.x, hotspot.y};
}

QPoint Catalogue::cursorHotspot(int scale)
{
    return cursorHotspot() * scale;
}

int Catalogue::keyThreshold()
{
    return art::keyThreshold();
}

QIcon Catalogue::icon()
{
    QIcon icon;
    for (const BuiltInPicture& copy : builtInPictures()) {
        if (copy.name == iconName()) {
            icon.addPixmap(QPixmap::fromImage(wrap(copy)));
        }
    }
    return icon;
}

} // namespace art

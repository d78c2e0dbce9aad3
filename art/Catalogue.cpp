/*
 * Answers lookups over the build-time tables: picture facts by name, built-in copies by name,
 * logical size and scale, and ready-scaled copies by those plus their pixel size. Each image it
 * returns wraps bytes in the packed resource in place, through packedPixels, which checks the
 * resource once. If the resource fails that check, every image lookup yields a null image while
 * the facts, ratios and hotspot still come from the tables.
 */
#include "art/Catalogue.h"

#include "art/BuiltInArt.h"

#include <QPixmap>
#include <QResource>
#include <QString>

#include <algorithm>
#include <cstdint>

// Registers the resource that holds the packed pixels: named here, the linker keeps it in the program. Outside
// any namespace, as the resource's registration function is.
static void registerPackedPixels()
{
    Q_INIT_RESOURCE(pictures);
}

namespace art {

namespace {

constexpr int kBytesPerPixel = 4;

std::size_t bytesOf(const BuiltInPicture& copy)
{
    const auto side = [&copy](int logical) {
        // Widened before multiplying, so large sides cannot overflow int; a 40 x 30 copy at scale
        // 2 takes 80 * 60 * 4 = 19200 bytes.
        return static_cast<std::size_t>(logical) * static_cast<std::size_t>(copy.scale);
    };
    return side(copy.width) * side(copy.height) * kBytesPerPixel;
}

std::size_t bytesOf(const ReadyScaledPicture& copy)
{
    // A ready copy's pixel size comes from a screen ratio rather than a whole scale, so it is
    // stored and read directly.
    return static_cast<std::size_t>(copy.pixelWidth) * static_cast<std::size_t>(copy.pixelHeight) * kBytesPerPixel;
}

// The pixels of every copy where the program holds them, uncompressed; null when they are not there as packed:
// missing, compressed, too short for the table, or not aligned for 32-bit pixels.
const unsigned char* packedPixels()
{
    // A function-local static: the resource is registered and checked only on the first call, and
    // later calls reuse the result.
    static const unsigned char* const pixels = [] {
        registerPackedPixels();
        const QResource resource(QStringLiteral(":/art/pictures.bin"));
        std::size_t needed = 0;
        for (const BuiltInPicture& copy : builtInPictures()) {
            // needed is the furthest end of any copy; a copy at offset 100 with 19200 bytes needs
            // at least 19300 bytes of resource.
            needed = std::max(needed, copy.offset + bytesOf(copy));
        }
        for (const ReadyScaledPicture& copy : readyScaledPictures()) {
            needed = std::max(needed, copy.offset + bytesOf(copy));
        }
        // NOLINTNEXTLINE(*-reinterpret-cast): only the address's alignment is read
        const auto address = reinterpret_cast<std::uintptr_t>(resource.data());
        // The alignment test matters because QImage reads these bytes as 32-bit words.
        const bool sound = resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression &&
                           static_cast<std::size_t>(resource.size()) >= needed && address % alignof(QRgb) == 0;
        return sound ? resource.data() : nullptr;
    }();
    return pixels;
}

const PictureFacts* facts(std::string_view name)
{
    const std::span<const PictureFacts> all = pictureFacts();
    // A linear search that returns the first entry with the name, or null when no entry has it.
    const auto found = std::ranges::find(all, name, &PictureFacts::name);
    return found == all.end() ? nullptr : &*found;
}

QImage wrap(std::size_t offset, int width, int height, PixelFormat format)
{
    const unsigned char* pixels = packedPixels();
    if (pixels == nullptr) {
        return {};
    }
    // This QImage constructor reads the bytes where they lie without copying them, so the image
    // depends on the resource staying loaded; the stride is width * 4 because rows are unpadded.
    return {pixels + offset, width, height, static_cast<qsizetype>(width) * kBytesPerPixel,
            format == PixelFormat::Opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied};
}

QImage wrap(const BuiltInPicture& copy)
{
    // Pixel sides are the logical size times the scale.
    return wrap(copy.offset, copy.width * copy.scale, copy.height * copy.scale, copy.format);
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
        // Every field must match exactly: there is no fallback to another scale or size, and the
        // caller gets a null image instead.
        if (copy.name == name && copy.width == logicalSize.width() && copy.height == logicalSize.height() &&
            copy.scale == scale) {
            return wrap(copy);
        }
    }
    return {};
}

QImage Catalogue::readyScaled(std::string_view name, QSize logicalSize, int scale, QSize pixels)
{
    for (const ReadyScaledPicture& copy : readyScaledPictures()) {
        if (copy.name == name && copy.width == logicalSize.width() && copy.height == logicalSize.height() &&
            copy.scale == scale && copy.pixelWidth == pixels.width() && copy.pixelHeight == pixels.height()) {
            return wrap(copy.offset, copy.pixelWidth, copy.pixelHeight, PixelFormat::Keyed);
        }
    }
    return {};
}

std::vector<double> Catalogue::readyRatios()
{
    const std::span<const double> ratios = art::readyRatios();
    return {ratios.begin(), ratios.end()};
}

QPoint Catalogue::cursorHotspot()
{
    const Hotspot hotspot = art::cursorHotspot();
    return {hotspot.x, hotspot.y};
}

QPoint Catalogue::cursorHotspot(int scale)
{
    // The 1x hotspot is multiplied on both axes, so (5, 2) at scale 2 becomes (10, 4).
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
        // Each icon copy has a different size, so the QIcon gathers one pixmap per size.
        if (copy.name == iconName()) {
            icon.addPixmap(QPixmap::fromImage(wrap(copy)));
        }
    }
    return icon;
}

} // namespace art

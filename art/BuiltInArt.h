#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace art {

// How a built-in picture's pixels lie in memory: 32 bits a pixel in the machine's byte order, rows unpadded.
enum class PixelFormat {
    Opaque, // 0xffRRGGBB, as QImage::Format_RGB32
    Keyed,  // premultiplied 0xAARRGGBB, every alpha 0 or 255, as QImage::Format_ARGB32_Premultiplied
};

// One picture of the game as its manifest describes it.
struct PictureFacts {
    std::string_view name;
    int width = 0; // stored size at 1x
    int height = 0;
    bool keyed = false;
};

// One copy of a picture built into the program, drawn for one logical size at one scale.
struct BuiltInPicture {
    std::string_view name;
    int width = 0; // logical pixels
    int height = 0;
    int scale = 1; // the copy holds (width * scale) x (height * scale) pixels
    PixelFormat format = PixelFormat::Keyed;
    std::size_t offset = 0; // where its pixels start among the packed pixels
};

// A keyed copy scaled and keyed at build time for one of the manifest's ready screen ratios, from the copy the
// scene draws there; keyed premultiplied pixels, as PixelFormat::Keyed.
struct ReadyScaledPicture {
    std::string_view name;
    int width = 0; // logical pixels
    int height = 0;
    int scale = 1;      // the copy it was scaled from
    int pixelWidth = 0; // its own pixels: the device pixels that cover the logical size at the ratio
    int pixelHeight = 0;
    std::size_t offset = 0; // where its pixels start among the packed pixels
};

// The cursor's hotspot at 1x, in its own pixels.
struct Hotspot {
    int x = 0;
    int y = 0;
};

// The tables below are made at build time by art/pack from art/pictures.json and the pictures in art/generated,
// with the pixels of all the copies, which the program holds as the uncompressed resource :/art/pictures.bin.

// Every picture named in the manifest, in its order.
[[nodiscard]] std::span<const PictureFacts> pictureFacts();
// Every copy built into the program: each size at which the scene shows a picture, at each of the manifest's
// scales, and the icon.
[[nodiscard]] std::span<const BuiltInPicture> builtInPictures();
// The screen ratios, besides the scales, for which the keyed copies are built in ready scaled.
[[nodiscard]] std::span<const double> readyRatios();
// Every keyed copy an element draws, scaled for each of those ratios.
[[nodiscard]] std::span<const ReadyScaledPicture> readyScaledPictures();
// A scaled keyed picture is opaque where its alpha reaches this, transparent elsewhere.
[[nodiscard]] int keyThreshold();
[[nodiscard]] Hotspot cursorHotspot();
// The program's icon; its copies are built in at scale 1, one for each icon size.
[[nodiscard]] std::string_view iconName();

} // namespace art

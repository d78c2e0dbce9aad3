#pragma once

#include <QImage>
#include <QSize>

#include <string_view>

namespace host {

// Where the window's pictures come from: copies drawn for a logical size, at scale 1 or 2.
class PictureSource {
public:
    virtual ~PictureSource() = default;

    // The copy of the picture drawn for the logical size at the scale; a null image when there is none.
    [[nodiscard]] virtual QImage copy(std::string_view name, QSize logicalSize, int scale) const = 0;
    // A keyed copy already scaled from the copy at the scale to the given pixels; a null image when there is none,
    // and the window scales the copy itself.
    [[nodiscard]] virtual QImage readyScaled(std::string_view /*name*/, QSize /*logicalSize*/, int /*scale*/,
                                             QSize /*pixels*/) const
    {
        return {};
    }
};

// The copies built into the program.
class BuiltInPictures final : public PictureSource {
public:
    [[nodiscard]] static const BuiltInPictures& instance();

    [[nodiscard]] QImage copy(std::string_view name, QSize logicalSize, int scale) const override;
    [[nodiscard]] QImage readyScaled(std::string_view name, QSize logicalSize, int scale, QSize pixels) const override;
};

} // namespace host

#pragma once

#include <QImage>
#include <QSize>

namespace art {

// Scales a keyed picture smoothly and keys its alpha again at the threshold, so that no pixel is partly
// transparent: opaque at full colour where the smooth alpha reaches the threshold, transparent elsewhere. The
// program does it for a screen ratio its copies were not made for; the packer does it at build time for the ratios
// the manifest names, so the two give the same pixels.
[[nodiscard]] QImage scaleKeyed(const QImage& source, QSize size, int threshold);

} // namespace art

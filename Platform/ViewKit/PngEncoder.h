#pragma once

#include <QByteArray>
#include <QImage>

namespace Platform {

// The image as PNG bytes, losslessly: 8-bit RGB when every pixel is opaque, else 8-bit RGBA with
// straight alpha, and its resolution as a pHYs chunk. Made for pictures of an interface (large
// areas of one colour, antialiased edges and text): rows go unfiltered at a light deflate level,
// libpng's own fast settings, which for such pictures are several times faster than Qt's PNG
// writer and no larger. Empty when libpng refuses the image (none or too large). Safe on any
// thread.
QByteArray encodePng(const QImage& image);

} // namespace Platform

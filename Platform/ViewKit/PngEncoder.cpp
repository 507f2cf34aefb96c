#include "Platform/ViewKit/PngEncoder.h"

#include <png.h>
#include <vector>

namespace Platform {

namespace {

// libpng's fast settings (PNG_IMAGE_FLAG_FAST): flat areas compress well without filters, and
// deflate beyond this level costs several times the time for a few per cent.
constexpr int compressionLevel = 3;

void append(png_structp png, png_bytep data, size_t length)
{
    static_cast<QByteArray*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}

void flushNothing(png_structp)
{}

[[noreturn]] void failQuietly(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp)
{}

bool isOpaque(const QImage& image)
{
    if (!image.hasAlphaChannel()) {
        return true;
    }
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 255) {
                return false;
            }
        }
    }
    return true;
}

// libpng leaves this function by longjmp on an error, so nothing in it may need destroying.
bool write(const QImage& pixels, const std::vector<png_bytep>& rows, bool opaque, QByteArray* out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failQuietly, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, append, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width()),
                 static_cast<png_uint_32>(pixels.height()), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (pixels.dotsPerMeterX() > 0 && pixels.dotsPerMeterY() > 0) {
        png_set_pHYs(png, info, static_cast<png_uint_32>(pixels.dotsPerMeterX()),
                     static_cast<png_uint_32>(pixels.dotsPerMeterY()), PNG_RESOLUTION_METER);
    }
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, compressionLevel);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

QByteArray encodePng(const QImage& image)
{
    if (image.isNull()) {
        return {};
    }
    const bool opaque = isOpaque(image);
    // Qt's converters undo premultiplied alpha the way its own PNG writer does.
    const QImage pixels = image.convertToFormat(opaque ? QImage::Format_RGB888 : QImage::Format_RGBA8888);
    std::vector<png_bytep> rows(static_cast<size_t>(pixels.height()));
    for (int y = 0; y < pixels.height(); ++y) {
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(pixels.constScanLine(y));
    }
    QByteArray bytes;
    return write(pixels, rows, opaque, &bytes) ? bytes : QByteArray();
}

} // namespace Platform

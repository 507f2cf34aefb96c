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
    // A row's pixels are and-ed together without an early exit, which the compiler vectorises.
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QRgb all = ~QRgb(0);
        for (int x = 0; x < width; ++x) {
            all &= line[x];
        }
        if (qAlpha(all) != 255) {
            return false;
        }
    }
    return true;
}

// One row of straight (or opaque) pixels as libpng takes it: RGB, or RGBA.
void packRow(const QRgb* pixels, int width, bool opaque, png_bytep row)
{
    for (int x = 0; x < width; ++x) {
        const QRgb pixel = pixels[x];
        *row++ = static_cast<png_byte>(qRed(pixel));
        *row++ = static_cast<png_byte>(qGreen(pixel));
        *row++ = static_cast<png_byte>(qBlue(pixel));
        if (!opaque) {
            *row++ = static_cast<png_byte>(qAlpha(pixel));
        }
    }
}

// libpng leaves this function by longjmp on an error, so nothing in it may need destroying; the
// row buffer comes from the caller. Rows are packed one at a time, so no second copy of the
// picture is made.
bool write(const QImage& image, bool opaque, png_bytep row, QByteArray* out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failQuietly, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, append, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()),
                 8, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        png_set_pHYs(png, info, static_cast<png_uint_32>(image.dotsPerMeterX()),
                     static_cast<png_uint_32>(image.dotsPerMeterY()), PNG_RESOLUTION_METER);
    }
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, compressionLevel);
    png_write_info(png, info);
    for (int y = 0; y < image.height(); ++y) {
        packRow(reinterpret_cast<const QRgb*>(image.constScanLine(y)), image.width(), opaque, row);
        png_write_row(png, row);
    }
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
    // The renderer's own format: its pictures, opaque, are written without a copy. Others are
    // converted to straight alpha by Qt, the way its own writer does.
    const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const bool opaque = isOpaque(premultiplied);
    const QImage pixels = opaque ? premultiplied : image.convertToFormat(QImage::Format_ARGB32);
    std::vector<png_byte> row(static_cast<size_t>(pixels.width()) * (opaque ? 3 : 4));
    QByteArray bytes;
    return write(pixels, opaque, row.data(), &bytes) ? bytes : QByteArray();
}

} // namespace Platform

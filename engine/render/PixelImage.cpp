/*
 * Reads, writes and flips pixels stored row by row as interleaved bytes, and saves them as PNG.
 * Pixel access does no range check, so x and y must lie inside the image.
 */
#include "engine/render/PixelImage.h"

#include <algorithm>

#include <stb_image_write.h>

#include "engine/log/Log.h"

namespace engine {

Color32 PixelImage::GetPixel(int x, int y) const {
    // With width 4 and 3 channels, pixel (2, 1) starts at (1 * 4 + 2) * 3 = 18. The cast makes the
    // product use size_t instead of int.
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * channels;
    return {pixels[at], pixels[at + 1], pixels[at + 2],
            channels == 4 ? pixels[at + 3] : std::uint8_t{255}};
}

void PixelImage::SetPixel(int x, int y, const Color32& color) {
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * channels;
    pixels[at] = color.r;
    pixels[at + 1] = color.g;
    pixels[at + 2] = color.b;
    if (channels == 4) {
        pixels[at + 3] = color.a;
    }
}

void PixelImage::FlipRows() {
    const std::size_t stride = static_cast<std::size_t>(width) * channels;
    // Swaps rows from the outside in; with an odd height the middle row stays put.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels.begin() + top * stride, pixels.begin() + (top + 1) * stride,
                         pixels.begin() + bottom * stride);
    }
}

bool WritePng(const std::filesystem::path& path, const PixelImage& image) {
    if (image.IsEmpty()) {
        Log::Error("WritePng: no pixels to write to " + path.string());
        return false;
    }
    // Bytes per row, with no padding between rows.
    const int stride = image.width * image.channels;
    if (!stbi_write_png(path.c_str(), image.width, image.height, image.channels,
                        image.pixels.data(), stride)) {
        Log::Error("WritePng: cannot write " + path.string());
        return false;
    }
    return true;
}

}  // namespace engine

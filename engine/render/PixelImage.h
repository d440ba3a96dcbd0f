#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// Pixels in rows from the top, 8 bits per channel (3: RGB, 4: RGBA).
struct PixelImage {
    int width = 0;
    int height = 0;
    int channels = 4;
    std::vector<std::uint8_t> pixels;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    // (x, y) from the top left; alpha 255 for RGB images.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color32& color);
    // Reverses the row order (GL reads rows from the bottom).
    void FlipRows();
};

// Writes a PNG; false (with an error logged) when the file cannot be written.
bool WritePng(const std::filesystem::path& path, const PixelImage& image);

}  // namespace engine

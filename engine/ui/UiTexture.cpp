/*
 * Holds the pixel buffer behind UiTexture and keeps its size equal to width x height x 4 bytes
 * through construction and SetPixels. Every successful write here raises the version, while
 * refused or out-of-range writes leave both pixels and version as they were.
 */
#include "engine/ui/UiTexture.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <utility>

namespace engine {
namespace {

std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> last{0};
    // The increment and the read are one atomic step, so two threads cannot get the same id; the
    // first id is 1.
    return ++last;
}

std::size_t ByteCount(int width, int height) {
    // Widening before multiplying keeps large sizes out of int overflow: 30000 x 30000 x 4 is 3.6
    // billion, beyond a 32-bit int.
    return static_cast<std::size_t>(std::max(width, 0)) *
           static_cast<std::size_t>(std::max(height, 0)) * 4;
}

}  // namespace

UiTexture::UiTexture(int width, int height, std::string name)
    : m_id(NextTextureId()),
      m_name(std::move(name)),
      m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_pixels(ByteCount(width, height), 0) {}

Color32 UiTexture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return {};
    }
    // In a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::size_t at = (static_cast<std::size_t>(y) * m_width + x) * 4;
    return {m_pixels[at], m_pixels[at + 1], m_pixels[at + 2], m_pixels[at + 3]};
}

void UiTexture::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    const std::size_t at = (static_cast<std::size_t>(y) * m_width + x) * 4;
    m_pixels[at] = color.r;
    m_pixels[at + 1] = color.g;
    m_pixels[at + 2] = color.b;
    m_pixels[at + 3] = color.a;
    ++m_version;
}

void UiTexture::Fill(Color32 color) {
    for (std::size_t at = 0; at < m_pixels.size(); at += 4) {
        m_pixels[at] = color.r;
        m_pixels[at + 1] = color.g;
        m_pixels[at + 2] = color.b;
        m_pixels[at + 3] = color.a;
    }
    ++m_version;
}

bool UiTexture::SetPixels(int width, int height, std::vector<std::uint8_t> pixels) {
    // Negative sizes need their own test because ByteCount turns them into 0, which an empty
    // vector would match.
    if (width < 0 || height < 0 || pixels.size() != ByteCount(width, height)) {
        return false;
    }
    m_width = width;
    m_height = height;
    m_pixels = std::move(pixels);
    ++m_version;
    return true;
}

std::shared_ptr<const UiSprite> UiSprite::FromTexture(UiTexturePtr texture, std::string name) {
    // Measured before the pointer is moved away below. A null texture gives an empty rectangle,
    // and a later SetPixels with another size does not update it.
    const Rect whole{0.0f, 0.0f, static_cast<float>(texture ? texture->GetWidth() : 0),
                     static_cast<float>(texture ? texture->GetHeight() : 0)};
    return std::make_shared<const UiSprite>(UiSprite{std::move(texture), whole, std::move(name)});
}

}  // namespace engine

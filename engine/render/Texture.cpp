/*
 * Keeps RGBA pixels in one tightly packed byte array and fills it from PNG or JPEG data. Changes
 * to pixels, filter or wrap raise m_version, so a user of the texture can compare numbers to see
 * that its copy is out of date. A file goes from LoadTextureFile to DecodeTexture, which creates
 * the texture and fills it through SetPixels. ReadPictureHeader stands apart and finds the size
 * without decoding the pixels.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>

#include <stb_image.h>

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr int kChannels = 4;

// Widened before multiplying, so large pictures don't overflow int. Passing y = height and x = 0
// gives the size of the whole buffer: for 2 x 3 pixels, (3 * 2 + 0) * 4 = 24 bytes.
std::size_t PixelOffset(int width, int x, int y) {
    return (static_cast<std::size_t>(y) * width + x) * kChannels;
}

}  // namespace

// Sizes below 1 become 1, so the buffer is never empty. m_pixels is sized from m_width and
// m_height and must stay declared after them. The fill of 255 makes a new texture opaque white.
Texture::Texture(Key, int width, int height, std::string name)
    : m_name(std::move(name)),
      m_width(std::max(width, 1)),
      m_height(std::max(height, 1)),
      m_pixels(PixelOffset(m_width, 0, m_height), 255) {}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
    return std::make_shared<Texture>(Key{}, width, height, std::move(name));
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, const Color32& color) {
    auto texture = Create(width, height, "Solid");
    for (int y = 0; y < texture->m_height; ++y) {
        for (int x = 0; x < texture->m_width; ++x) {
            texture->SetPixel(x, y, color);
        }
    }
    return texture;
}

// x and y must lie inside the picture; an x one past the end of a row lands on the next row.
Color32 Texture::GetPixel(int x, int y) const {
    const std::size_t at = PixelOffset(m_width, x, y);
    return {m_pixels[at], m_pixels[at + 1], m_pixels[at + 2], m_pixels[at + 3]};
}

void Texture::SetPixel(int x, int y, const Color32& color) {
    const std::size_t at = PixelOffset(m_width, x, y);
    m_pixels[at] = color.r;
    m_pixels[at + 1] = color.g;
    m_pixels[at + 2] = color.b;
    m_pixels[at + 3] = color.a;
    ++m_version;
}

bool Texture::SetPixels(std::vector<std::uint8_t> rgba) {
    // The buffer must hold exactly width * height * 4 bytes. On a mismatch the old pixels and the
    // version stay as they were.
    if (rgba.size() != m_pixels.size()) {
        Log::Error("Texture '" + m_name + "': pixel buffer of the wrong size");
        return false;
    }
    m_pixels = std::move(rgba);
    ++m_version;
    return true;
}

void Texture::SetFilterMode(FilterMode filter) {
    m_filter = filter;
    ++m_version;
}

void Texture::SetWrap(TextureWrap wrap) {
    m_wrap = wrap;
    ++m_version;
}

Result<PictureHeader> ReadPictureHeader(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static constexpr std::uint8_t kJpegSignature[] = {0xFF, 0xD8, 0xFF};
    const auto startsWith = [bytes](std::span<const std::uint8_t> signature) {
        return bytes.size() >= signature.size() &&
               std::equal(signature.begin(), signature.end(), bytes.begin());
    };
    PictureHeader header;
    // stb_image also reads other formats, so the signature is checked first to let through PNG and
    // JPEG alone.
    if (startsWith(kPngSignature)) {
        header.format = PictureHeader::Format::Png;
    } else if (startsWith(kJpegSignature)) {
        header.format = PictureHeader::Format::Jpeg;
    } else {
        return Error{"not a PNG or JPEG picture"};
    }
    int channels = 0;
    // stb_image takes the length as an int, so a longer buffer is refused before the cast could
    // change its value.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        !stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &header.width,
                               &header.height, &channels)) {
        return Error{"unreadable picture header"};
    }
    return header;
}

Result<std::shared_ptr<Texture>> DecodeTexture(std::span<const std::uint8_t> bytes,
                                               std::string name) {
    int width = 0;
    int height = 0;
    int channelsInFile = 0;
    // Asking for kChannels makes stb_image expand grey or RGB pictures to the RGBA layout that
    // PixelOffset expects.
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                             &height, &channelsInFile, kChannels);
    if (!decoded) {
        return Error{"cannot decode picture '" + name + "': " + stbi_failure_reason()};
    }
    auto texture = Texture::Create(width, height, std::move(name));
    // The decoded buffer belongs to stb_image, so its pixels are copied before it is freed.
    std::vector<std::uint8_t> pixels(decoded, decoded + PixelOffset(width, 0, height));
    stbi_image_free(decoded);
    texture->SetPixels(std::move(pixels));
    return texture;
}

Result<std::shared_ptr<Texture>> LoadTextureFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Error{"cannot open picture " + path.string()};
    }
    // The extra parentheses around the first iterator stop this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    return DecodeTexture(bytes, path.stem().string());
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/codec/Result.h"
#include "engine/math/Color.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrap { Repeat, Clamp };

// An RGBA picture for materials and sprites (rows from the top, 8 bits per channel). Held by
// shared_ptr (Create); back-ends upload it on first use and again after each change. Main thread.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    static std::shared_ptr<Texture> Create(int width, int height, std::string name = "Texture");
    // A texture of one colour (tests, placeholders).
    static std::shared_ptr<Texture> Solid(int width, int height, const Color32& color);

    const std::string& GetName() const { return m_name; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    const std::vector<std::uint8_t>& GetPixels() const { return m_pixels; }
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color32& color);
    // Replaces every pixel; a buffer of the wrong size is refused (error).
    bool SetPixels(std::vector<std::uint8_t> rgba);

    FilterMode GetFilterMode() const { return m_filter; }
    void SetFilterMode(FilterMode filter);
    TextureWrap GetWrap() const { return m_wrap; }
    void SetWrap(TextureWrap wrap);
    std::uint64_t GetVersion() const { return m_version; }

private:
    struct Key {};

public:
    Texture(Key, int width, int height, std::string name);

private:
    std::string m_name;
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_pixels;
    FilterMode m_filter = FilterMode::Bilinear;
    TextureWrap m_wrap = TextureWrap::Repeat;
    std::uint64_t m_version = 1;
};

// What the header of picture bytes says: a PNG or a JPEG and its size, read without decoding.
struct PictureHeader {
    enum class Format { Png, Jpeg };
    Format format = Format::Png;
    int width = 0;
    int height = 0;
};
// The header of PNG or JPEG bytes; an error for any other or an unreadable header.
Result<PictureHeader> ReadPictureHeader(std::span<const std::uint8_t> bytes);

// PNG or JPEG bytes decoded (stb_image) into a texture.
Result<std::shared_ptr<Texture>> DecodeTexture(std::span<const std::uint8_t> bytes,
                                               std::string name = "Texture");
// A PNG or JPEG file read and decoded.
Result<std::shared_ptr<Texture>> LoadTextureFile(const std::filesystem::path& path);

}  // namespace engine

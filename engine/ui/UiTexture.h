#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

// RGBA8 pixels the interface draws with (pictures, rendered text). Rows are stored top row
// first; texture coordinate (0, 0) is the first pixel of the first row, v grows down the rows.
// Colours are straight (not premultiplied) alpha. The version grows at every change, so a
// renderer re-uploads when the version differs from the one it holds. Main thread.
class UiTexture {
public:
    UiTexture(int width, int height, std::string name = {});

    // Unique for the process: the key a renderer caches its copy under.
    std::uint64_t GetId() const { return m_id; }
    std::uint64_t GetVersion() const { return m_version; }
    const std::string& GetName() const { return m_name; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // width x height x 4 bytes.
    const std::vector<std::uint8_t>& GetPixels() const { return m_pixels; }

    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    void Fill(Color32 color);
    // Replaces size and pixels (pixels must hold width x height x 4 bytes; else refused).
    bool SetPixels(int width, int height, std::vector<std::uint8_t> pixels);
    // Call after writing through MutablePixels.
    void MarkChanged() { ++m_version; }
    std::vector<std::uint8_t>& MutablePixels() { return m_pixels; }

private:
    std::uint64_t m_id;
    std::uint64_t m_version = 1;
    std::string m_name;
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_pixels;
};

using UiTexturePtr = std::shared_ptr<UiTexture>;

// A picture: a rectangle of a texture, in texture pixels from its top-left corner.
struct UiSprite {
    UiTexturePtr texture;
    Rect pixelRect;
    std::string name;

    // The whole texture.
    static std::shared_ptr<const UiSprite> FromTexture(UiTexturePtr texture, std::string name = {});
};

using UiSpritePtr = std::shared_ptr<const UiSprite>;

}  // namespace engine

#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

struct _TTF_Font;

namespace engine {

// A glyph run rasterised as coverage: one byte per pixel, rows top first.
struct GlyphMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

// Bold and italic drawn from the regular face (SDL_ttf's synthetic styles).
struct FontStyle {
    bool bold = false;
    bool italic = false;
    friend bool operator==(const FontStyle&, const FontStyle&) = default;
};

// A TrueType font file. Sizes are pixels per em; each size and style is opened on first use
// and kept with the font. Text is UTF-8. Main thread.
class Font {
public:
    // The bundled font the interface uses when a text names none, in the resources folder.
    static constexpr std::string_view kDefaultFile = "Fonts/DejaVuSans.ttf";

    // nullptr, with an error, when the file does not open as a font.
    static std::shared_ptr<Font> Load(const std::filesystem::path& file);
    // The default font of the resources folder (Resources::GetRootFolder), or of the program's
    // own resources when that folder has none (a test's fixture folder); shared while anything
    // holds it; nullptr (reported once per file) when it cannot be opened.
    static std::shared_ptr<Font> Default();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::filesystem::path& GetFile() const { return m_file; }

    // Pixels from one line's top to the next line's top.
    int LineSkip(int pixelSize);
    // Pixels from the top of a line to the bottom of its lowest glyph.
    int LineHeight(int pixelSize);
    // Advance width of a run in pixels; 0 for an empty run.
    int Measure(std::string_view run, int pixelSize, FontStyle style = {});
    // The run's coverage, LineHeight pixels high; empty for an empty or blank run.
    GlyphMask Render(std::string_view run, int pixelSize, FontStyle style = {});

private:
    explicit Font(std::filesystem::path file);
    _TTF_Font* Face(int pixelSize, FontStyle style = {});

    std::filesystem::path m_file;
    std::map<std::pair<int, int>, _TTF_Font*> m_faces;  // by size and style flags
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace engine

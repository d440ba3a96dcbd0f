/*
 * Opens a font file through SDL_ttf and measures or rasterises runs of text with it. The public
 * calls get their TTF_Font from Face, which opens one per size and style and caches it until the
 * Font is destroyed. A file-wide count of Font objects starts SDL_ttf with the first and shuts it
 * down with the last.
 */
#include "engine/ui/Font.h"

#include <SDL2/SDL_ttf.h>

#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/resource/Resources.h"

namespace engine {
namespace {

// SDL_ttf stays initialised while any font exists.
int g_fontCount = 0;

// Weak, so the cache does not itself keep the font alive: once the last holder lets go, Default
// loads it again.
std::weak_ptr<Font>& SharedDefault() {
    static std::weak_ptr<Font> font;
    return font;
}

// The default font file that failed to open, so that it is not tried (and reported) again.
std::filesystem::path& FailedDefaultFile() {
    static std::filesystem::path file;
    return file;
}

}  // namespace

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file) {
    std::shared_ptr<Font> font(new Font(file));
    // Opening a face is the test that the file is a font. The size 16 face stays cached for later
    // use.
    if (!font->Face(16)) {
        return nullptr;
    }
    return font;
}

std::shared_ptr<Font> Font::Default() {
    if (auto font = SharedDefault().lock()) {
        return font;
    }
    std::filesystem::path file = Resources::GetRootFolder() / kDefaultFile;
    std::error_code missing;
    // The error_code overload reports a file system error as a missing file instead of throwing.
    if (!std::filesystem::exists(file, missing)) {
        file = LocateResourceRoot() / kDefaultFile;
    }
    // Only the latest failed path is remembered, so a changed resources folder gets its own
    // attempt.
    if (file == FailedDefaultFile()) {
        return nullptr;
    }
    auto font = Load(file);
    SharedDefault() = font;
    if (!font) {
        FailedDefaultFile() = file;
    }
    return font;
}

Font::Font(std::filesystem::path file) : m_file(std::move(file)) {
    if (g_fontCount++ == 0 && TTF_Init() != 0) {
        Log::Error(std::string("Font: SDL_ttf did not start: ") + TTF_GetError());
    }
}

Font::~Font() {
    // Faces must be closed before TTF_Quit. Null entries are sizes that failed to open.
    for (const auto& [size, face] : m_faces) {
        if (face) {
            TTF_CloseFont(face);
        }
    }
    if (--g_fontCount == 0) {
        TTF_Quit();
    }
}

int Font::LineSkip(int pixelSize) {
    TTF_Font* face = Face(pixelSize);
    return face ? TTF_FontLineSkip(face) : 0;
}

int Font::LineHeight(int pixelSize) {
    TTF_Font* face = Face(pixelSize);
    return face ? TTF_FontHeight(face) : 0;
}

int Font::Measure(std::string_view run, int pixelSize, FontStyle style) {
    TTF_Font* face = Face(pixelSize, style);
    int width = 0;
    int height = 0;
    // SDL_ttf wants a null-terminated string, which a string_view does not promise, hence the
    // copy.
    if (!face || run.empty() ||
        TTF_SizeUTF8(face, std::string(run).c_str(), &width, &height) != 0) {
        return 0;
    }
    return width;
}

GlyphMask Font::Render(std::string_view run, int pixelSize, FontStyle style) {
    TTF_Font* face = Face(pixelSize, style);
    if (!face || run.find_first_not_of(' ') == std::string_view::npos) {
        return {};
    }
    // Drawn in white so that the shape lies entirely in the alpha channel; the caller supplies the
    // colour.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(face, std::string(run).c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        Log::Warning(std::string("Font: text did not render: ") + TTF_GetError());
        return {};
    }
    GlyphMask mask{surface->w, surface->h,
                   std::vector<std::uint8_t>(static_cast<std::size_t>(surface->w) * surface->h)};
    SDL_LockSurface(surface);
    const SDL_PixelFormat& format = *surface->format;
    for (int y = 0; y < surface->h; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface row may be padded beyond its
        // width. The mask itself is packed, width bytes per row.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            mask.coverage[static_cast<std::size_t>(y) * surface->w + x] =
                static_cast<std::uint8_t>((row[x] & format.Amask) >> format.Ashift);
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return mask;
}

TTF_Font* Font::Face(int pixelSize, FontStyle style) {
    if (pixelSize <= 0) {
        return nullptr;
    }
    const int flags = (style.bold ? TTF_STYLE_BOLD : 0) | (style.italic ? TTF_STYLE_ITALIC : 0);
    const std::pair key{pixelSize, flags};
    const auto found = m_faces.find(key);
    if (found != m_faces.end()) {
        return found->second;
    }
    TTF_Font* face = TTF_OpenFont(m_file.c_str(), pixelSize);
    if (!face) {
        Log::Error("Font: cannot open '" + m_file.string() + "': " + TTF_GetError());
    } else {
        TTF_SetFontStyle(face, flags);
    }
    // A failed open is cached as null too, so the error is logged once per size and style rather
    // than at each call.
    m_faces[key] = face;
    return face;
}

}  // namespace engine

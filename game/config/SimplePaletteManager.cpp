/*
 * Maps a level number to a palette by wrapping it around the list.
 */
#include "game/config/SimplePaletteManager.h"

#include "engine/log/Log.h"

SimplePaletteScriptable* SimplePaletteManager::GetPaletteForLevel(int levelIndex) const {
    if (m_palettes.empty()) {
        engine::Log::Error("SimplePaletteManager has no palettes");
        return nullptr;
    }
    const int count = static_cast<int>(m_palettes.size());
    // The second remainder keeps negative levels in range: with 3 palettes, level -1 gives (-1 +
    // 3) % 3 = 2.
    const int index = ((levelIndex % count) + count) % count;
    return m_palettes[static_cast<std::size_t>(index)].Get();
}

#pragma once

#include <vector>

#include "core/utils/MonoSingleton.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/AssetRef.h"
#include "game/config/SimplePaletteScriptable.h"

// Picks a colour palette per level, cycling through its list. Main thread.
class SimplePaletteManager final : public QvCore::Utils::MonoSingleton<SimplePaletteManager> {
    ENGINE_COMPONENT(SimplePaletteManager, "SimplePaletteManager")
public:
    using PaletteList = std::vector<engine::AssetRef<SimplePaletteScriptable>>;

    SimplePaletteManager() = default;
    SimplePaletteManager(const SimplePaletteManager& other)
        : MonoSingleton(other), m_palettes(other.m_palettes) {}

    static void Reflect(engine::TypeBuilder<SimplePaletteManager>& t) {
        t.Field("m_palettes", &SimplePaletteManager::m_palettes);
    }

    void SetPalettes(PaletteList palettes) { m_palettes = std::move(palettes); }
    // Palette (levelIndex mod count); null, with an error logged, when the list is empty or
    // the palette fails to load.
    SimplePaletteScriptable* GetPaletteForLevel(int levelIndex) const;

private:
    PaletteList m_palettes;
};

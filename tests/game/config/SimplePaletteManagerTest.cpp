/*
 * Checks how a level number selects a palette. The fixture writes three small palette assets into
 * a temporary folder, points Resources at it and hands the manager references to them. Tests then
 * ask for a level and compare the palette's name.
 */
#include "game/config/SimplePaletteManager.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "game/config/ConfigTypes.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace {

class SimplePaletteManagerTest : public testing_support::EngineTest {
protected:
    SimplePaletteManagerTest() {
        RegisterConfigTypes(engine::TypeRegistry::Global());
        engine::Resources::SetRootFolder(m_folder.Path());
        std::filesystem::create_directories(m_folder / "Palettes");
        SimplePaletteManager::PaletteList palettes;
        // The order of this list fixes the indices used below: Warm is 0, Cold is 1 and Dusk is 2.
        for (const char* name : {"Warm", "Cold", "Dusk"}) {
            std::ofstream(m_folder / "Palettes" / (std::string(name) + ".asset.json"))
                << R"({"type": "SimplePaletteScriptable"})";
            palettes.emplace_back(std::string("Palettes/") + name);
        }
        m_palettes = SimplePaletteManager::Instance();
        m_palettes->SetPalettes(std::move(palettes));
    }

    // Turns a null palette into "none", so a failed lookup can be compared as text and not
    // dereferenced.
    std::string PaletteFor(int level) const {
        const SimplePaletteScriptable* palette = m_palettes->GetPaletteForLevel(level);
        return palette ? palette->GetName() : "none";
    }

    testing_support::TempFolder m_folder;
    SimplePaletteManager* m_palettes = nullptr;
};

TEST_F(SimplePaletteManagerTest, LevelsCycleThroughThePalettes) {
    EXPECT_EQ(PaletteFor(0), "Warm");
    EXPECT_EQ(PaletteFor(2), "Dusk");
    EXPECT_EQ(PaletteFor(7), "Cold") << "7 mod 3 is palette 1";
}

TEST_F(SimplePaletteManagerTest, WithoutPalettesThereIsNoneAndAnError) {
    m_palettes->SetPalettes({});
    // Opened after the list is emptied, so the error must come from the lookup.
    engine::ScopedLogCapture log;
    EXPECT_EQ(PaletteFor(3), "none");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no palettes"));
}

}  // namespace

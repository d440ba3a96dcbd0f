#pragma once

#include "engine/resource/DataAsset.h"

// A colour palette asset; it has no fields of its own.
class SimplePaletteScriptable : public engine::DataAsset {
    ENGINE_DATA_ASSET(SimplePaletteScriptable, "SimplePaletteScriptable")
public:
    SimplePaletteScriptable() = default;
};

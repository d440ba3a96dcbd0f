#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/TypeBuilder.h"
#include "engine/render/RenderSettings.h"
#include "engine/resource/DataAsset.h"

namespace engine {
class RenderSystem;
}

// The render-pipeline feature that copies the screen after the transparent surfaces into the
// global texture `TextureName`, then draws the renderers on `LayerMask`'s layers back to front
// over it, their materials free to sample the copy. The render system runs both passes for
// every camera it draws.
class GrabScreenFeature : public engine::DataAsset {
    ENGINE_DATA_ASSET(GrabScreenFeature, "GrabScreenFeature")
public:
    struct Settings {
        std::string TextureName = "_GrabPassTransparent";
        std::uint32_t LayerMask = 0;

        static void Reflect(engine::TypeBuilder<Settings>& t) {
            t.Field("TextureName", &Settings::TextureName).Field("LayerMask", &Settings::LayerMask);
        }
    };

    Settings settings;

    // The grab and render passes as the render system takes them.
    engine::GrabPassSettings GetPassSettings() const;
    // Adds both passes to the render system.
    void Create(engine::RenderSystem& renderSystem) const;

    static void Reflect(engine::TypeBuilder<GrabScreenFeature>& t) {
        t.Field("settings", &GrabScreenFeature::settings);
    }
};

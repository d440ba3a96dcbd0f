/*
 * Turns the asset's texture name and layer mask into grab-pass settings and hands them to the
 * renderer.
 */
#include "game/cameras/GrabScreenFeature.h"

#include "engine/render/RenderSystem.h"

engine::GrabPassSettings GrabScreenFeature::GetPassSettings() const {
    return engine::GrabPassSettings{settings.TextureName, settings.LayerMask};
}

void GrabScreenFeature::Create(engine::RenderSystem& renderSystem) const {
    renderSystem.AddGrabPass(GetPassSettings());
}

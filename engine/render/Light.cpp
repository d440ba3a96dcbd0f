/*
 * Enabled lights are listed in enabling order; disabling removes one and re-enabling appends it,
 * so GetSun returns the one enabled longest.
 */
#include "engine/render/Light.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<Light*>& EnabledLights() {
    static std::vector<Light*> lights;
    return lights;
}

}  // namespace

Light* Light::GetSun() {
    return EnabledLights().empty() ? nullptr : EnabledLights().front();
}

void Light::OnEnable() {
    EnabledLights().push_back(this);
}

void Light::OnDisable() {
    std::erase(EnabledLights(), this);
}

}  // namespace engine

#pragma once

namespace engine {
class TypeRegistry;
}

namespace QvAds {

// Registers the advert shell's scene components and pop-ups.
void RegisterAdsTypes(engine::TypeRegistry& registry);

}  // namespace QvAds

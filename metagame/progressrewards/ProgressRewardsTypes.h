#pragma once

namespace engine {
class TypeRegistry;
}

namespace QvGameplay {

// The progress-reward manager, its pop-up, fill view and fill sound, for content.
void RegisterProgressRewardsTypes(engine::TypeRegistry& types);

}  // namespace QvGameplay

#pragma once

#include <string>

#include "core/utils/BaseBehaviour.h"
#include "engine/reflect/ReflectFwd.h"

// A prototype build's configuration, set in its scene: the analytics manager takes secretHash
// when it is given one (start-up gives none). Authored empty: no secret lives in the repository.
class PrototypeConfig final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(PrototypeConfig, "PrototypeConfig")
public:
    PrototypeConfig() = default;
    PrototypeConfig(const PrototypeConfig& other)
        : QvCore::Utils::BaseBehaviour(other),
          secretHash(other.secretHash),
          itunesAppID(other.itunesAppID) {}
    static void Reflect(engine::TypeBuilder<PrototypeConfig>& t);

    std::string secretHash;
    std::string itunesAppID;
};

#pragma once

#include <string>
#include <utility>

#include "engine/reflect/TypeBuilder.h"

namespace QvGameplay {

// A scene named in content (level lists, mini-game data): its name, as the scene manager loads
// it. JSON form: {"m_name": "Level01"}.
class SceneReference {
public:
    static constexpr std::string_view kTypeName = "QvGameplay.SceneReference";

    SceneReference() = default;
    explicit SceneReference(std::string name) : m_name(std::move(name)) {}

    const std::string& GetName() const { return m_name; }
    // Whether a scene is named at all.
    bool Exists() const { return !m_name.empty(); }

    friend bool operator==(const SceneReference&, const SceneReference&) = default;

    static void Reflect(engine::TypeBuilder<SceneReference>& t) {
        t.Field("m_name", &SceneReference::m_name);
    }

private:
    std::string m_name;
};

}  // namespace QvGameplay

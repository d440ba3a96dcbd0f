#pragma once

#include <string>

#include "engine/reflect/TypeBuilder.h"

// A scene named by the level lists; JSON form {"m_name": "Level01"}.
struct LevelSceneReference {
    std::string m_name;

    const std::string& GetName() const { return m_name; }
    bool Exists() const { return !m_name.empty(); }

    static void Reflect(engine::TypeBuilder<LevelSceneReference>& t) {
        t.Field("m_name", &LevelSceneReference::m_name);
    }
};

/*
 * Two passive components that hold editor settings as public fields with defaults. Neither
 * overrides an engine callback, and Reflect is their only declared method, so nothing here checks
 * a value or keeps one field in step with another.
 */
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/TypeBuilder.h"

// Settings kept in scenes for editor tools (a placement painter, an agent path view); the
// running game reads none of them.
class PrefabPainter final : public engine::Component {
    ENGINE_COMPONENT(PrefabPainter, "PrefabPainter")
public:
    enum class HandleType { CIRCLE = 0, CUBE = 1, SPHERE = 2 };
    enum class SpawnOrigin { CENTRE = 0, BOTTOM = 1 };
    // Opposites sit next to each other (0 and 1, 2 and 3, 4 and 5), and the explicit numbers keep
    // their values if the names are reordered.
    enum class RotationDirection {
        UP = 0,
        DOWN = 1,
        FORWARD = 2,
        BACKWARD = 3,
        RIGHT = 4,
        LEFT = 5
    };

    static void Reflect(engine::TypeBuilder<PrefabPainter>& t);

    // A Ref can outlast its object, so test each entry before use, as CameraUtils::PositionCamera
    // does.
    std::vector<engine::Ref<engine::GameObject>> prefabToSpawn;
    std::vector<float> randomWeights;
    engine::Ref<engine::Transform> spawnParent;
    // Both masks are 32 bits wide and start with all layers selected.
    std::uint32_t mask = engine::layers::kAll;
    std::uint32_t layersToCheckContact = engine::layers::kAll;
    bool snapYToSurface = false;
    float spawnTime = 0.1f;
    int maxSpawnAttempts = 10;
    bool allowOverlap = false;
    bool rotateAlignToSurface = false;
    bool noContact = false;
    engine::Vector3 spawnOffset{};
    engine::Color handleColour = engine::Color::Red;
    HandleType handleType = HandleType::CIRCLE;
    SpawnOrigin spawnOrigin = SpawnOrigin::CENTRE;
    RotationDirection rotationDirection = RotationDirection::UP;
    bool spawnOnEdge = false;
    bool physicsOptions = false;
    bool contactOptions = false;
    bool editorOptions = true;
    bool spawnOptions = true;
    bool rotationOptions = false;
    bool info = false;
    int maxIterations = 50;
    float size = 1.0f;
    float sizeIncrease = 0.1f;
    float density = 1.0f;
    bool randomRotEnabled = false;
    // One switch for each axis, matched by the Vector2 of the same axis below; all three start
    // off.
    bool randomRotEnabledX = false;
    bool randomRotEnabledY = false;
    bool randomRotEnabledZ = false;
    engine::Vector2 randomRotationX{};
    engine::Vector2 randomRotationY{};
    engine::Vector2 randomRotationZ{};
    std::vector<engine::Ref<engine::GameObject>> spawnedChildren;
};

class NavMeshAgentDebug final : public engine::Component {
    ENGINE_COMPONENT(NavMeshAgentDebug, "NavMeshAgentDebug")
public:
    static void Reflect(engine::TypeBuilder<NavMeshAgentDebug>& t) {
        // The quoted names are written apart from the members, so renaming a member leaves its
        // registered name unchanged until the string is edited too.
        t.Field("m_pathColour", &NavMeshAgentDebug::m_pathColour)
            .Field("m_targetPoscolor", &NavMeshAgentDebug::m_targetPoscolor)
            .Field("m_showEndPos", &NavMeshAgentDebug::m_showEndPos);
    }

    engine::Color m_pathColour{1.0f, 0.0f, 0.0f, 1.0f};
    // Green at half opacity, while the path colour above is opaque red.
    engine::Color m_targetPoscolor{0.0f, 1.0f, 0.0f, 0.5f};
    bool m_showEndPos = true;
};

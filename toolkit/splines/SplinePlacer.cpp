/*
 * Spawns copies of an object along a spline once, in Start.
 */
#include "toolkit/splines/SplinePlacer.h"

#include "engine/log/Log.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/object/Objects.h"

namespace QvGameplay {

void SplinePlacer::Start() {
    if (!m_spline) {
        engine::Log::Error("Spline is null");
    }
    if (!m_objectToSpawn) {
        engine::Log::Error("Object to spawn on spline is null");
    }
    // Tested after both logs, so one run reports both missing references.
    if (!m_spline || !m_objectToSpawn) {
        return;
    }
    const engine::Vector3 up = AxisOf(*GetTransform(), m_rotationDirection);
    // Density 3 gives t = 0, 1/3 and 2/3. The end is left out, so a closed loop gets no second
    // copy at its joint; zero or less places nothing.
    for (int k = 0; static_cast<float>(k) < m_density; ++k) {
        const float t = static_cast<float>(k) / m_density;
        engine::GameObject* copy = engine::Instantiate(*m_objectToSpawn, GetTransform());
        copy->SetActive(true);
        engine::Transform* placed = copy->GetTransform();
        placed->SetPositionAndRotation(m_spline->GetPoint(t), engine::quat::identity);
        if (m_faceDirection) {
            placed->SetRotation(engine::LookRotation(m_spline->GetVelocity(t), up));
        }
    }
}

}  // namespace QvGameplay

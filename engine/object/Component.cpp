/*
 * Answers through the owning game object; the destruction check also works unattached, while the
 * transform lookup needs an owner.
 */
#include "engine/object/Component.h"

#include "engine/object/GameObject.h"

namespace engine {

Transform* Component::GetTransform() const {
    return m_gameObject->GetTransform();
}

bool Component::IsBeingDestroyed() const {
    return m_destroying || (m_gameObject && m_gameObject->IsBeingDestroyed());
}

}  // namespace engine

/*
 * Turns a level piece's stored exit point and direction by its rotation, without adding its
 * position, and destroys the piece's object on request.
 */
#include "toolkit/components/Deprecated.h"

#include "engine/object/Objects.h"
#include "engine/object/Transform.h"

namespace QvGameplayDeprecated {

engine::Vector3 Chunk::EndPoint() const {
    return GetTransform()->GetRotation() * m_endPoint;
}

engine::Vector3 Chunk::EndPointForward() const {
    return GetTransform()->GetRotation() * m_endPointForward;
}

void Chunk::HandleCleanChunks() {
    engine::Destroy(GetGameObject());
}

}  // namespace QvGameplayDeprecated

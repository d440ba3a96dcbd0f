/*
 * Keeps the tree of objects and their poses. Local position, rotation and scale are what is
 * stored; world values are derived through the parent chain, and world setters convert back to
 * local ones. The world matrix is cached and rebuilt on demand, so a change to a local value or to
 * the parent must be followed by MarkWorldDirty, which reaches all descendants. A parent owns its
 * children, and SetParent moves that ownership between parents and scene roots.
 */
#include "engine/object/Transform.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/math/Matrix.h"
#include "engine/math/Rotation.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifecycle.h"
#include "engine/object/Scene.h"

namespace engine {

Transform::~Transform() = default;

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A root given no parent also ends here, so past this point a null parent means a child is
    // becoming a root.
    if (parent == m_parent) {
        return true;
    }
    GameObject* self = GetGameObject();
    if (self->IsBeingDestroyed() || (parent && parent->GetGameObject()->IsBeingDestroyed())) {
        Log::Warning("SetParent refused: '" + self->GetName() + "' is being destroyed");
        return false;
    }
    // Without this check the tree could close into a loop, and walks up m_parent such as GetRoot
    // would never end.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::Warning("SetParent refused: '" + self->GetName() + "' cannot be its own ancestor");
        return false;
    }
    // No scene or parent owns a detached root, so there is nothing to release it from.
    if (!m_parent && !self->GetScene()) {
        Log::Warning("SetParent refused: '" + self->GetName() +
                     "' is a detached root; attach it with Lifecycle::AttachTree");
        return false;
    }
    Scene* targetScene = parent ? parent->GetGameObject()->GetScene() : self->GetScene();
    if (!parent && !targetScene) {
        Log::Warning("SetParent refused: '" + self->GetName() + "' is in no scene");
        return false;
    }

    // Read before the move, since these depend on the old parent.
    const Vector3 worldPosition = GetPosition();
    const Quaternion worldRotation = GetRotation();
    const Vector3 worldScale = GetLossyScale();

    std::unique_ptr<GameObject> owned =
        m_parent ? m_parent->ReleaseChild(self) : self->GetScene()->ReleaseRoot(self);
    if (parent) {
        parent->AdoptChild(std::move(owned), parent->m_children.size());
    } else {
        targetScene->AdoptRoot(std::move(owned));
    }

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // Divides out the new parent's scale per axis: world 6 under parent 2 gives local 3, and a
        // parent axis of 0 gives 0 instead of a division by zero.
        const Vector3 parentScale = m_parent ? m_parent->GetLossyScale() : vec3::one;
        SetLocalScale(Vector3(parentScale.x != 0.0f ? worldScale.x / parentScale.x : 0.0f,
                              parentScale.y != 0.0f ? worldScale.y / parentScale.y : 0.0f,
                              parentScale.z != 0.0f ? worldScale.z / parentScale.z : 0.0f));
    }
    // Needed when the local pose is kept: the parent changed, so cached world matrices are stale
    // though no setter ran.
    MarkWorldDirty();
    // Comes last because it may deliver callbacks, which then find the new parent and pose in
    // place.
    Lifecycle::RefreshActivation(*self);
    return true;
}

Transform* Transform::GetRoot() {
    Transform* at = this;
    while (at->m_parent) {
        at = at->m_parent;
    }
    return at;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* at = this; at; at = at->m_parent) {
        if (at == ancestor) {
            return true;
        }
    }
    return false;
}

Transform* Transform::GetChild(std::size_t index) const {
    return index < m_children.size() ? m_children[index]->GetTransform() : nullptr;
}

// Takes one name per slash: "Arm/Hand" finds child Arm, then Hand under it. Only the first child
// of a given name is followed, with no return to later namesakes. An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : at->m_children) {
            if (child->GetName() == name) {
                next = child->GetTransform();
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
    GameObject* self = GetGameObject();
    if (m_parent) {
        const auto& siblings = m_parent->m_children;
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i].get() == self) {
                return static_cast<int>(i);
            }
        }
    }
    // Roots take their place from the scene; a detached root reports 0.
    return self->GetScene() ? self->GetScene()->GetRootIndex(self) : 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* self = GetGameObject();
    if (!m_parent) {
        if (self->GetScene()) {
            self->GetScene()->MoveRoot(self, index);
        }
        return;
    }
    auto& siblings = m_parent->m_children;
    const int last = static_cast<int>(siblings.size()) - 1;
    // The last slot is counted before removal, so it means appending afterwards: of 3 children,
    // index 2 goes behind the remaining 2.
    const int target = std::clamp(index, 0, last);
    const int current = GetSiblingIndex();
    std::unique_ptr<GameObject> owned = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, std::move(owned));
}

void Transform::SetAsLastSibling() {
    // A huge index works because SetSiblingIndex and Scene::MoveRoot both clamp it to the end.
    SetSiblingIndex(1 << 30);
}

void Transform::SetLocalPosition(const Vector3& position) {
    m_localPosition = position;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    m_localRotation = Normalized(rotation);
    MarkWorldDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
    m_localScale = scale;
    MarkWorldDirty();
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    m_localPosition = position;
    m_localRotation = Normalized(rotation);
    MarkWorldDirty();
}

Vector3 Transform::GetLocalEulerAngles() const {
    return EulerAngles(m_localRotation);
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(Euler(degrees));
}

Vector3 Transform::GetEulerAngles() const {
    return EulerAngles(GetRotation());
}

void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(Euler(degrees));
}

Vector3 Transform::GetPosition() const {
    return Vector3(GetLocalToWorldMatrix()[3]);
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

// Multiplied up the chain from the stored rotations, not taken from the matrix, so scale never
// enters.
Quaternion Transform::GetRotation() const {
    return m_parent ? m_parent->GetRotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
    SetLocalRotation(m_parent ? Inverse(m_parent->GetRotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

// Parent rotation is ignored, so under a rotated, unevenly scaled parent this is only an
// approximation.
Vector3 Transform::GetLossyScale() const {
    return m_parent ? m_parent->GetLossyScale() * m_localScale : m_localScale;
}

Vector3 Transform::GetForward() const {
    return GetRotation() * vec3::forward;
}
Vector3 Transform::GetUp() const {
    return GetRotation() * vec3::up;
}
Vector3 Transform::GetRight() const {
    return GetRotation() * vec3::right;
}

void Transform::SetForward(const Vector3& direction) {
    SetRotation(LookRotation(direction));
}

const Matrix4x4& Transform::GetLocalToWorldMatrix() const {
    if (m_worldDirty) {
        const Matrix4x4 local = TRS(m_localPosition, m_localRotation, m_localScale);
        // The parent's matrix rebuilds itself first if it is stale, so one read refreshes the
        // ancestors it needs.
        m_localToWorld = m_parent ? m_parent->GetLocalToWorldMatrix() * local : local;
        m_worldDirty = false;
    }
    return m_localToWorld;
}

Matrix4x4 Transform::GetWorldToLocalMatrix() const {
    return Inverse(GetLocalToWorldMatrix());
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return MultiplyPoint(GetLocalToWorldMatrix(), point);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return MultiplyPoint(GetWorldToLocalMatrix(), point);
}

Vector3 Transform::TransformDirection(const Vector3& direction) const {
    return GetRotation() * direction;
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Inverse(GetRotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    return MultiplyVector(GetLocalToWorldMatrix(), vector);
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return MultiplyVector(GetWorldToLocalMatrix(), vector);
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    // A Self delta is turned but not scaled: 1 unit forward moves 1 world unit even under a scaled
    // parent.
    SetPosition(GetPosition() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Quaternion& rotation, Space relativeTo) {
    if (relativeTo == Space::Self) {
        // Multiplied on the right, the turn is about the object's own axes; on the left, as below,
        // about the world's.
        SetLocalRotation(m_localRotation * rotation);
    } else {
        SetRotation(rotation * GetRotation());
    }
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    Rotate(Euler(eulerDegrees), relativeTo);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    SetRotation(LookRotation(worldPoint - GetPosition(), worldUp));
}

// Children are visited even if already dirty, so each also gets m_hasChanged.
void Transform::MarkWorldDirty() {
    m_worldDirty = true;
    m_hasChanged = true;
    for (const auto& child : m_children) {
        child->GetTransform()->MarkWorldDirty();
    }
}

// `child` must be one of m_children. Its parent is cleared here, but its scene and cached matrices
// are left for the caller to settle.
std::unique_ptr<GameObject> Transform::ReleaseChild(GameObject* child) {
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [child](const auto& owned) { return owned.get() == child; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    m_children.erase(it);
    owned->GetTransform()->m_parent = nullptr;
    return owned;
}

// The whole subtree takes this object's scene, null included, and an index past the end appends.
// World matrices are not marked dirty here.
void Transform::AdoptChild(std::unique_ptr<GameObject> child, std::size_t index) {
    child->GetTransform()->m_parent = this;
    Lifecycle::SetSceneOfTree(*child, GetGameObject()->GetScene());
    index = std::min(index, m_children.size());
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

}  // namespace engine

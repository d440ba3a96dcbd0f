#include "engine/object/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifecycle.h"
#include "engine/scene/Scene.h"

namespace engine {

Transform::~Transform() = default;

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) {
        return true;
    }
    GameObject* self = GetGameObject();
    if (self->IsBeingDestroyed() || (parent && parent->GetGameObject()->IsBeingDestroyed())) {
        Log::Warning("SetParent refused: '" + self->GetName() + "' is being destroyed");
        return false;
    }
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::Warning("SetParent refused: '" + self->GetName() + "' cannot be its own ancestor");
        return false;
    }
    Scene* targetScene = parent ? parent->GetGameObject()->GetScene() : self->GetScene();
    if (!parent && !targetScene) {
        Log::Warning("SetParent refused: '" + self->GetName() + "' is in no scene");
        return false;
    }

    const glm::vec3 worldPosition = GetPosition();
    const glm::quat worldRotation = GetRotation();
    const glm::vec3 worldScale = GetLossyScale();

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
        const glm::vec3 parentScale = m_parent ? m_parent->GetLossyScale() : glm::vec3(1.0f);
        SetLocalScale(glm::vec3(parentScale.x != 0.0f ? worldScale.x / parentScale.x : 0.0f,
                                parentScale.y != 0.0f ? worldScale.y / parentScale.y : 0.0f,
                                parentScale.z != 0.0f ? worldScale.z / parentScale.z : 0.0f));
    }
    MarkWorldDirty();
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
    const int target = std::clamp(index, 0, last);
    const int current = GetSiblingIndex();
    std::unique_ptr<GameObject> owned = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, std::move(owned));
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    m_localPosition = position;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    m_localRotation = glm::normalize(rotation);
    MarkWorldDirty();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    m_localScale = scale;
    MarkWorldDirty();
}

void Transform::SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    m_localPosition = position;
    m_localRotation = glm::normalize(rotation);
    MarkWorldDirty();
}

glm::vec3 Transform::GetPosition() const {
    return glm::vec3(GetLocalToWorldMatrix()[3]);
}

void Transform::SetPosition(const glm::vec3& position) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

glm::quat Transform::GetRotation() const {
    return m_parent ? m_parent->GetRotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(const glm::quat& rotation) {
    SetLocalRotation(m_parent ? glm::inverse(m_parent->GetRotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::GetLossyScale() const {
    return m_parent ? m_parent->GetLossyScale() * m_localScale : m_localScale;
}

glm::vec3 Transform::GetForward() const {
    return GetRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}
glm::vec3 Transform::GetUp() const {
    return GetRotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}
glm::vec3 Transform::GetRight() const {
    return GetRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}

const glm::mat4& Transform::GetLocalToWorldMatrix() const {
    if (m_worldDirty) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), m_localPosition) *
                          glm::mat4_cast(m_localRotation) *
                          glm::scale(glm::mat4(1.0f), m_localScale);
        m_localToWorld = m_parent ? m_parent->GetLocalToWorldMatrix() * local : local;
        m_worldDirty = false;
    }
    return m_localToWorld;
}

glm::mat4 Transform::GetWorldToLocalMatrix() const {
    return glm::inverse(GetLocalToWorldMatrix());
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    return glm::vec3(GetLocalToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(GetWorldToLocalMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const {
    return GetRotation() * direction;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
    return glm::inverse(GetRotation()) * direction;
}

glm::vec3 Transform::TransformVector(const glm::vec3& vector) const {
    return glm::vec3(GetLocalToWorldMatrix() * glm::vec4(vector, 0.0f));
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& vector) const {
    return glm::vec3(GetWorldToLocalMatrix() * glm::vec4(vector, 0.0f));
}

void Transform::Translate(const glm::vec3& delta, Space relativeTo) {
    SetPosition(GetPosition() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const glm::quat& rotation, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotation(m_localRotation * rotation);
    } else {
        SetRotation(rotation * GetRotation());
    }
}

void Transform::MarkWorldDirty() {
    m_worldDirty = true;
    m_hasChanged = true;
    for (const auto& child : m_children) {
        child->GetTransform()->MarkWorldDirty();
    }
}

std::unique_ptr<GameObject> Transform::ReleaseChild(GameObject* child) {
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [child](const auto& owned) { return owned.get() == child; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    m_children.erase(it);
    owned->GetTransform()->m_parent = nullptr;
    return owned;
}

void Transform::AdoptChild(std::unique_ptr<GameObject> child, std::size_t index) {
    child->GetTransform()->m_parent = this;
    Lifecycle::SetSceneOfTree(*child, GetGameObject()->GetScene());
    index = std::min(index, m_children.size());
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

}  // namespace engine

#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/object/Component.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale of a game object, and its place in the hierarchy. Owns the child
// game objects (in sibling order). World values are computed from the parents on demand.
class Transform final : public Component {
public:
    static constexpr std::string_view kTypeName = "Transform";
    std::string_view GetTypeName() const override { return kTypeName; }
    // Transforms are copied with their object by Instantiate, never on their own.
    std::unique_ptr<Component> Clone() const override { return nullptr; }

    ~Transform() override;

    Transform* GetParent() const { return m_parent; }
    // Moves this object under `parent` (nullptr: the root of its scene), last among the
    // siblings. With worldPositionStays the world pose is kept, else the local one.
    // Refused (false, warning) when it would make a cycle or the object is being destroyed.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* GetRoot();
    bool IsChildOf(const Transform* ancestor) const;

    std::size_t GetChildCount() const { return m_children.size(); }
    Transform* GetChild(std::size_t index) const;
    // A descendant by name or "a/b/c" path below this one, inactive ones included.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    const glm::vec3& GetLocalPosition() const { return m_localPosition; }
    void SetLocalPosition(const glm::vec3& position);
    const glm::quat& GetLocalRotation() const { return m_localRotation; }
    void SetLocalRotation(const glm::quat& rotation);
    const glm::vec3& GetLocalScale() const { return m_localScale; }
    void SetLocalScale(const glm::vec3& scale);
    void SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    glm::vec3 GetPosition() const;
    void SetPosition(const glm::vec3& position);
    glm::quat GetRotation() const;
    void SetRotation(const glm::quat& rotation);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    // World scale, ignoring skew from rotated non-uniform parents.
    glm::vec3 GetLossyScale() const;

    glm::vec3 GetForward() const;
    glm::vec3 GetUp() const;
    glm::vec3 GetRight() const;

    const glm::mat4& GetLocalToWorldMatrix() const;
    glm::mat4 GetWorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    // Direction: rotation only; vector: rotation and scale.
    glm::vec3 TransformDirection(const glm::vec3& direction) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;
    glm::vec3 TransformVector(const glm::vec3& vector) const;
    glm::vec3 InverseTransformVector(const glm::vec3& vector) const;

    void Translate(const glm::vec3& delta, Space relativeTo = Space::Self);
    void Rotate(const glm::quat& rotation, Space relativeTo = Space::Self);

    // Set whenever this transform or a parent changes; cleared by whoever consumes it.
    bool HasChanged() const { return m_hasChanged; }
    void SetHasChanged(bool changed) { m_hasChanged = changed; }

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class Scene;

    Transform() = default;

    void MarkWorldDirty();
    std::unique_ptr<GameObject> ReleaseChild(GameObject* child);
    void AdoptChild(std::unique_ptr<GameObject> child, std::size_t index);

    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
    Transform* m_parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    mutable glm::mat4 m_localToWorld{1.0f};
    mutable bool m_worldDirty = true;
    bool m_hasChanged = true;
};

}  // namespace engine

#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"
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

    const Vector3& GetLocalPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& position);
    const Quaternion& GetLocalRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    const Vector3& GetLocalScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& scale);
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    // Euler angles in degrees (Z, then X, then Y), read back in [0, 360).
    Vector3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 GetPosition() const;
    void SetPosition(const Vector3& position);
    Quaternion GetRotation() const;
    void SetRotation(const Quaternion& rotation);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    Vector3 GetEulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    // World scale, ignoring skew from rotated non-uniform parents.
    Vector3 GetLossyScale() const;

    Vector3 GetForward() const;
    Vector3 GetUp() const;
    Vector3 GetRight() const;
    // Turns the object so that its forward axis points along `direction`.
    void SetForward(const Vector3& direction);

    const Matrix4x4& GetLocalToWorldMatrix() const;
    Matrix4x4 GetWorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    // Direction: rotation only; vector: rotation and scale.
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Quaternion& rotation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    // Turns the forward axis towards a world point, keeping `worldUp` up as far as it can.
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = vec3::up);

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

    Vector3 m_localPosition{};
    Quaternion m_localRotation{};
    Vector3 m_localScale{vec3::one};
    Transform* m_parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    mutable Matrix4x4 m_localToWorld{};
    mutable bool m_worldDirty = true;
    bool m_hasChanged = true;
};

}  // namespace engine

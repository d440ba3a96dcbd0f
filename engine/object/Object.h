#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

namespace detail {
// Shared between an object and every Ref to it; reads dead once the object is destroyed.
struct Anchor {
    bool alive = true;
};
}  // namespace detail

// Base of everything the engine tracks by identity: game objects, components, data assets.
// Owned by its container (scene, parent, game object); others hold it by Ref<T>.
class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    // Registered dotted type name ("QvCore.Utils.CoroutineHelper", "GameManager").
    virtual std::string_view GetTypeName() const = 0;

    std::uint64_t GetInstanceId() const { return m_instanceId; }
    // False from the moment the engine has destroyed the object.
    bool IsAlive() const { return m_anchor->alive; }

protected:
    Object();
    // A copy is a new object: fresh identity, alive.
    Object(const Object& other);

    // Marks the object dead: every Ref to it reads empty from now on.
    void MarkDestroyed() { m_anchor->alive = false; }

private:
    friend class RefBase;
    friend class Lifecycle;

    std::shared_ptr<detail::Anchor> m_anchor;
    std::uint64_t m_instanceId;
};

}  // namespace engine

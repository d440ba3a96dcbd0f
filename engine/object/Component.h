#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/object/DeclaredCallbacks.h"
#include "engine/object/Object.h"

namespace engine {

class GameObject;
class Transform;

// Declares a component's registered dotted type name, its copy for Instantiate (a copy
// constructor: Refs into the copied tree are retargeted to the copies afterwards) and the contact
// callbacks it declares (DeclaredCallbacks.h).
#define ENGINE_COMPONENT(Class, DottedName)                       \
public:                                                           \
    static constexpr std::string_view kTypeName = DottedName;     \
    std::string_view GetTypeName() const override {               \
        return kTypeName;                                         \
    }                                                             \
    std::unique_ptr<::engine::Component> Clone() const override { \
        return std::make_unique<Class>(*this);                    \
    }                                                             \
    ENGINE_DETAIL_DECLARED_CALLBACKS(Class)                       \
                                                                  \
private:

// A part of a game object. Owned by its GameObject; reached by others through Ref<T>.
// Lifecycle (main thread): Awake once when its object is first active in the hierarchy;
// OnEnable / OnDisable when it starts / stops being active (and enabled, for behaviours);
// OnDestroy once when destroyed, if it was ever awake.
class Component : public Object {
public:
    GameObject* GetGameObject() const { return m_gameObject; }
    Transform* GetTransform() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // A copy with the same settings, not yet attached (Instantiate).
    virtual std::unique_ptr<Component> Clone() const = 0;
    // The callbacks (DeclaredCallback bits) its class declares; all of them for a class declared
    // without ENGINE_COMPONENT.
    virtual std::uint16_t GetDeclaredCallbacks() const { return kAllCallbacks; }

    bool IsAwake() const { return m_awake; }
    // True while a destruction of this component or its object is under way.
    bool IsBeingDestroyed() const;

protected:
    Component() = default;
    Component(const Component& other) : Object(other) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Lifecycle;

    // Behaviours can be switched off; other components are on while their object is active.
    virtual bool IsSwitchedOn() const { return true; }
    virtual class Behaviour* AsBehaviour() { return nullptr; }

    GameObject* m_gameObject = nullptr;
    bool m_awake = false;
    bool m_live = false;  // OnEnable delivered and no OnDisable since
    bool m_destroying = false;
};

}  // namespace engine

#pragma once

#include <concepts>
#include <string>

#include "core/utils/BaseBehaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Engine.h"

namespace QvCore::Utils {

// Base of a manager component that exists once (T is the concrete class, registered with
// ENGINE_COMPONENT). The first instance to wake, or the first one access finds, holds the single
// slot; a later instance removes its own component at its wake. The instance in the slot is made
// persistent across scene loads and its Init runs once. After the application has begun quitting,
// access creates nothing. Main thread only.
template <class T>
class MonoSingleton : public BaseBehaviour {
public:
    // The instance: an active one of the loaded scenes, or a new one on a new object named after
    // T's registered type name; nullptr while quitting when none exists.
    static T* Instance() { return FindOrCreate<T>(); }
    // As Instance, creating a D when no instance exists.
    template <class D>
    requires std::derived_from<D, T>
    static T* GetTypedInstance() { return FindOrCreate<D>(); }
    // Whether the slot holds an instance; creates nothing.
    static bool Exist() { return static_cast<bool>(s_instance); }
    // Does nothing: callers use it to force creation through Instance.
    static void Touch() {}

    // True when access had to create this instance (already while its Init runs).
    bool IsTemporaryInstance() const { return m_isTemporaryInstance; }
    // Not consulted: every instance in the slot persists.
    virtual bool PerisistBetweenScenes() const { return false; }

protected:
    MonoSingleton() = default;
    MonoSingleton(const MonoSingleton& other) : BaseBehaviour(other) {}

    // Claims the slot or, when another instance holds it, destroys this component at once.
    void Awake() final;
    // The one-time set-up of the instance in the slot.
    virtual void Init() {}
    // Runs at the wake of the instance in the slot, after Init.
    virtual void OnInstanceAwake() {}

private:
    template <class D>
    static T* FindOrCreate();
    static void Claim(T& instance);
    static void InitialiseOnce();
    static bool MayCreate() {
        return engine::Engine::HasCurrent() && !engine::Application::IsQuitting();
    }

    // The slot. "Initialised" belongs to the instance in it: a new claim starts uninitialised.
    static inline engine::Ref<T> s_instance;
    static inline bool s_isInitialized = false;
    // True while access adds the instance it creates.
    static inline bool s_creatingInstance = false;

    bool m_isTemporaryInstance = false;
};

template <class T>
void MonoSingleton<T>::Awake() {
    T* self = static_cast<T*>(this);
    if (!s_instance) {
        m_isTemporaryInstance = s_creatingInstance;
        Claim(*self);
    } else if (s_instance.Get() != self) {
        engine::DestroyImmediate(this);
        return;
    }
    if (!s_isInitialized) {
        InitialiseOnce();
    }
    OnInstanceAwake();
}

template <class T>
template <class D>
T* MonoSingleton<T>::FindOrCreate() {
    if (!s_instance && MayCreate()) {
        if (T* found = engine::FindObjectOfType<T>()) {
            Claim(*found);
        } else {
            engine::GameObject* object = engine::GameObject::Create(std::string(T::kTypeName));
            // The wake of the new component claims the slot and runs Init, already knowing
            // that access made it.
            s_creatingInstance = true;
            object->AddComponent<D>();
            s_creatingInstance = false;
        }
    }
    if (s_instance && !s_isInitialized) {
        InitialiseOnce();
    }
    return s_instance.Get();
}

template <class T>
void MonoSingleton<T>::Claim(T& instance) {
    s_instance = &instance;
    s_isInitialized = false;
}

template <class T>
void MonoSingleton<T>::InitialiseOnce() {
    MonoSingleton& instance = *s_instance;
    engine::DontDestroyOnLoad(instance.GetGameObject());
    s_isInitialized = true;
    instance.Init();
}

}  // namespace QvCore::Utils

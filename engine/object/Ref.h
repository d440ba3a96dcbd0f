#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/object/Object.h"

namespace engine {

// Untyped part of Ref<T>: an object pointer with the object's anchor.
class RefBase {
public:
    // The object, or nullptr once it has been destroyed (or when never set).
    Object* GetObject() const { return m_anchor && m_anchor->alive ? m_object : nullptr; }
    bool IsSet() const { return GetObject() != nullptr; }
    // Identity of the referenced object, stable after its death (hashing, ordering).
    const void* Key() const { return m_object; }

protected:
    RefBase() = default;
    explicit RefBase(Object* object);
    RefBase(const RefBase& other);
    RefBase(RefBase&& other) noexcept;
    RefBase& operator=(const RefBase& other);
    RefBase& operator=(RefBase&& other) noexcept;
    ~RefBase();

    void Assign(Object* object);

private:
    friend class CloneScope;

    Object* m_object = nullptr;
    std::shared_ptr<const detail::Anchor> m_anchor;
};

// Weak handle to an engine object: never keeps it alive, reads empty once it is destroyed.
// Main thread only. T must derive from Object.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : RefBase(ToObject(object)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : RefBase(ToObject(static_cast<T*>(other.Get()))) {}

    Ref& operator=(T* object) {
        Assign(ToObject(object));
        return *this;
    }
    void Reset() { Assign(nullptr); }

    T* Get() const { return FromObject(GetObject()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return GetObject() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    static T* FromObject(Object* object) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(object);
        } else {
            return dynamic_cast<T*>(object);
        }
    }
    static Object* ToObject(T* object) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return object;
        } else {
            return dynamic_cast<Object*>(object);
        }
    }
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& ref) const noexcept {
        return std::hash<const void*>()(ref.Key());
    }
};

#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

class Behaviour;

// The frame and contact callbacks of a behaviour, as bits. The engine calls a frame callback only
// on behaviours whose class declares it, and physics follows a pair of colliders only when a
// behaviour on either side declares a contact callback for it.
enum DeclaredCallback : std::uint16_t {
    kFixedUpdateCallback = 1 << 0,
    kUpdateCallback = 1 << 1,
    kLateUpdateCallback = 1 << 2,
    kTriggerEnterCallback = 1 << 3,
    kTriggerStayCallback = 1 << 4,
    kTriggerExitCallback = 1 << 5,
    kCollisionEnterCallback = 1 << 6,
    kCollisionStayCallback = 1 << 7,
    kCollisionExitCallback = 1 << 8,
    kTrigger2DEnterCallback = 1 << 9,
    kTrigger2DStayCallback = 1 << 10,
    kTrigger2DExitCallback = 1 << 11,
    kAllCallbacks = (1 << 12) - 1,
    kContactCallbacks =
        kAllCallbacks & ~(kFixedUpdateCallback | kUpdateCallback | kLateUpdateCallback),
};

namespace detail {

template <class Member>
struct MemberOwner {
    using Type = void;  // not a plain member function: counted as declared
};
template <class Owner, class Result, class... Arguments>
struct MemberOwner<Result (Owner::*)(Arguments...)> {
    using Type = Owner;
};

// True when the callback `Member` names is declared below Behaviour, by the class or a base.
template <class Member>
constexpr bool DeclaredBelowBehaviour() {
    return !std::is_same_v<typename MemberOwner<Member>::Type, Behaviour>;
}

}  // namespace detail
}  // namespace engine

// The bit of callback `Name` when class T declares it. A name T overloads counts as declared.
// Used inside a member of T, so private overrides are seen too.
#define ENGINE_DETAIL_DECLARED_CALLBACK(T, Name, Bit)                         \
    if constexpr (requires { &T::Name; }) {                                   \
        if (::engine::detail::DeclaredBelowBehaviour<decltype(&T::Name)>()) { \
            bits |= ::engine::Bit;                                            \
        }                                                                     \
    } else if constexpr (std::is_base_of_v<::engine::Behaviour, T>) {         \
        bits |= ::engine::Bit;                                                \
    }

// The callbacks the class `Class` declares; all of them for an object of a class derived from it
// that does not say its own (it may override any).
#define ENGINE_DETAIL_DECLARED_CALLBACKS(Class)                                           \
    std::uint16_t GetDeclaredCallbacks() const override {                                 \
        if (typeid(*this) != typeid(Class)) {                                             \
            return ::engine::kAllCallbacks;                                               \
        }                                                                                 \
        return []<class T>(const T*) {                                                    \
            std::uint16_t bits = 0;                                                       \
            ENGINE_DETAIL_DECLARED_CALLBACK(T, FixedUpdate, kFixedUpdateCallback)         \
            ENGINE_DETAIL_DECLARED_CALLBACK(T, Update, kUpdateCallback)                   \
            ENGINE_DETAIL_DECLARED_CALLBACK(T, LateUpdate, kLateUpdateCallback)           \
            ENGINE_DETAIL_DECLARED_CALLBACK(T, OnTriggerEnter, kTriggerEnterCallback)     \
            ENGINE_DETAIL_DECLARED_CALLBACK(T, OnTriggerStay, kTriggerStayCallback)       \
            ENGINE_DETAIL_DECLARED_CALLBACK(T, OnTriggerExit, kTriggerExitCallback)       \
            ENGINE_DETAIL_DECLARED_CALLBACK(T, OnCollisionEnter, kCollisionEnterCallback) \
            ENGINE_DETAIL_DECLARED_CALLBACK(T, OnCollisionStay, kCollisionStayCallback)   \
            ENGINE_DETAIL_DECLARED_CALLBACK(T, OnCollisionExit, kCollisionExitCallback)   \
            ENGINE_DETAIL_DECLARED_CALLBACK(T, OnTriggerEnter2D, kTrigger2DEnterCallback) \
            ENGINE_DETAIL_DECLARED_CALLBACK(T, OnTriggerStay2D, kTrigger2DStayCallback)   \
            ENGINE_DETAIL_DECLARED_CALLBACK(T, OnTriggerExit2D, kTrigger2DExitCallback)   \
            return bits;                                                                  \
        }(this);                                                                          \
    }

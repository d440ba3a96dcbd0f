/*
 * Redirects Refs while trees are copied. While a CloneScope is active, Refs that are copied, moved
 * or assigned register with it and leave it when destroyed; Finish then points those that refer to
 * an original at its copy. Scopes nest through m_outer, the innermost being active.
 */
#include "engine/object/Ref.h"

#include "engine/object/CloneScope.h"

namespace engine {
namespace {
CloneScope* g_activeCloneScope = nullptr;

void TrackIfCloning(RefBase* ref) {
    if (g_activeCloneScope) {
        g_activeCloneScope->Track(ref);
    }
}
}  // namespace

RefBase::RefBase(Object* object) {
    Assign(object);
}

RefBase::RefBase(const RefBase& other) : m_object(other.m_object), m_anchor(other.m_anchor) {
    TrackIfCloning(this);
}

RefBase::RefBase(RefBase&& other) noexcept
    : m_object(other.m_object), m_anchor(std::move(other.m_anchor)) {
    other.m_object = nullptr;
    TrackIfCloning(this);
}

RefBase& RefBase::operator=(const RefBase& other) {
    m_object = other.m_object;
    m_anchor = other.m_anchor;
    TrackIfCloning(this);
    return *this;
}

RefBase& RefBase::operator=(RefBase&& other) noexcept {
    m_object = other.m_object;
    m_anchor = std::move(other.m_anchor);
    other.m_object = nullptr;
    TrackIfCloning(this);
    return *this;
}

RefBase::~RefBase() {
    // A dead Ref must leave the scope, or Finish would write through a dangling pointer.
    if (g_activeCloneScope) {
        g_activeCloneScope->Untrack(this);
    }
}

void RefBase::Assign(Object* object) {
    m_object = object;
    m_anchor = object ? object->m_anchor : nullptr;
    TrackIfCloning(this);
}

CloneScope::CloneScope() : m_outer(g_activeCloneScope) {
    g_activeCloneScope = this;
}

CloneScope::~CloneScope() {
    g_activeCloneScope = m_outer;
}

CloneScope* CloneScope::Active() {
    return g_activeCloneScope;
}

void CloneScope::Finish() {
    // The outer scope is restored first: Assign calls TrackIfCloning, which would otherwise call
    // Track on this scope in the middle of the loop.
    g_activeCloneScope = m_outer;
    for (RefBase* ref : m_refs) {
        auto copy = m_copies.find(ref->m_object);
        // Refs to objects outside the copied tree have no entry and keep their target.
        if (copy != m_copies.end()) {
            ref->Assign(copy->second);
        }
    }
    m_refs.clear();
}

}  // namespace engine

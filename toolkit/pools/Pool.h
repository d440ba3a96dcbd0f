#pragma once

#include <concepts>
#include <deque>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace QvGameplay {

// A pool of switched-off copies of a template component's object. Waiting copies live under the
// default parent; a copy handed out is switched on under the parent asked for. When none waits a
// dynamic pool makes a new copy and a fixed one answers nullptr. Copies destroyed while waiting
// are skipped. The pool holds Refs only: it owns none of the objects. Main thread.
template <class T>
requires std::derived_from<T, engine::Component>
class Pool {
public:
    // Makes initialSize copies (none for 0 or less) under defaultParent (nullptr: the scene's
    // root), switched off.
    Pool(bool dynamicSize, T* prefab, int initialSize, engine::Transform* defaultParent)
        : m_prefab(prefab), m_dynamicSize(dynamicSize), m_defaultParent(defaultParent) {
        for (int i = 0; i < initialSize; ++i) {
            if (T* copy = CreateCopy()) {
                copy->GetGameObject()->SetActive(false);
                m_elements.push_back(copy);
            }
        }
    }

    T* GetElement() { return GetElement(m_defaultParent.Get(), true); }
    // Under newParent (the default parent when nullptr), keeping the copy's world place when
    // worldPositionStays; switched on.
    T* GetElement(engine::Transform* newParent, bool worldPositionStays) {
        engine::Transform* parent = newParent ? newParent : m_defaultParent.Get();
        T* element = TakeWaiting();
        if (!element && m_dynamicSize) {
            element = CreateCopy();
        }
        if (!element) {
            return nullptr;
        }
        element->GetTransform()->SetParent(parent, worldPositionStays);
        element->GetGameObject()->SetActive(true);
        return element;
    }

    // Back under the default parent, keeping its world place, queued and switched off.
    void ReturnElement(T* component) {
        if (!component) {
            return;
        }
        component->GetTransform()->SetParent(m_defaultParent.Get(), true);
        m_elements.push_back(component);
        component->GetGameObject()->SetActive(false);
    }

    // Empties the queue and destroys the pooled component of every waiting copy (at the end of
    // the frame); the copies' objects stay.
    void Clear() {
        for (const engine::Ref<T>& element : m_elements) {
            if (T* component = element.Get()) {
                engine::Destroy(component);
            }
        }
        m_elements.clear();
    }

    // Waiting copies, destroyed ones included until they are skipped.
    std::size_t GetWaitingCount() const { return m_elements.size(); }

private:
    T* TakeWaiting() {
        while (!m_elements.empty()) {
            T* element = m_elements.front().Get();
            m_elements.pop_front();
            if (element) {
                return element;
            }
        }
        return nullptr;
    }

    // Named like the template, under the default parent with the template's local pose.
    T* CreateCopy() {
        T* prefab = m_prefab.Get();
        if (!prefab) {
            return nullptr;
        }
        T* copy = engine::Instantiate(*prefab, m_defaultParent.Get());
        copy->GetGameObject()->SetName(prefab->GetGameObject()->GetName());
        return copy;
    }

    std::deque<engine::Ref<T>> m_elements;
    engine::Ref<T> m_prefab;
    bool m_dynamicSize;
    engine::Ref<engine::Transform> m_defaultParent;
};

}  // namespace QvGameplay

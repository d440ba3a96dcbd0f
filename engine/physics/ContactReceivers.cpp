/*
 * Finds the behaviours to tell about a collider's contacts and caches the list. Within a round Get
 * returns it at once; in a new round it compares stamps of both objects and scans their components
 * again only if one differs.
 */
#include "engine/physics/ContactReceivers.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"

namespace engine::detail {
namespace {

void Collect(const GameObject& object, std::vector<ContactReceiver>& list) {
    for (const auto& component : object.GetAllComponents()) {
        auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        if (behaviour && !dynamic_cast<Collider*>(behaviour) &&
            !dynamic_cast<Collider2D*>(behaviour)) {
            if (const std::uint16_t callbacks =
                    behaviour->GetDeclaredCallbacks() & kContactCallbacks) {
                list.push_back({Ref<Behaviour>(behaviour), callbacks});
            }
        }
    }
}

}  // namespace

ReceiverCache::Stamp ReceiverCache::Stamp::Of(const GameObject* object) {
    Stamp stamp;
    stamp.object = object;
    if (object && !object->GetAllComponents().empty()) {
        stamp.count = object->GetAllComponents().size();
        // Swapping the last component for a new one leaves the count at, say, 3, but changes this
        // id.
        stamp.lastId = object->GetAllComponents().back()->GetInstanceId();
    }
    return stamp;
}

const std::vector<ContactReceiver>& ReceiverCache::Get(const GameObject& object,
                                                       const GameObject* bodyObject,
                                                       std::uint64_t round) {
    // m_round starts at 0, so without m_filled a first call with round 0 would return the empty
    // list.
    if (m_filled && round == m_round) {
        return m_receivers;
    }
    m_round = round;
    // When the collider sits on the body's own object, a second scan would list each receiver
    // twice.
    if (bodyObject == &object) {
        bodyObject = nullptr;
    }
    const Stamp own = Stamp::Of(&object);
    const Stamp body = Stamp::Of(bodyObject);
    if (!m_filled || own != m_object || body != m_bodyObject) {
        m_filled = true;
        m_object = own;
        m_bodyObject = body;
        m_receivers.clear();
        Collect(object, m_receivers);
        if (bodyObject) {
            Collect(*bodyObject, m_receivers);
        }
        // The union is rebuilt from zero, so callbacks of receivers no longer listed drop out.
        m_heard = 0;
        for (const ContactReceiver& receiver : m_receivers) {
            m_heard |= receiver.callbacks;
        }
    }
    return m_receivers;
}

}  // namespace engine::detail

#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace engine::detail {

// A behaviour that hears contacts, and the contact callbacks (DeclaredCallback bits) it declares.
struct ContactReceiver {
    Ref<Behaviour> behaviour;
    std::uint16_t callbacks = 0;
};

// The behaviours that hear of a collider's contacts (those on its object and on its rigidbody's
// object that declare a contact callback, colliders aside), kept until a component is added to or
// removed from either object: a change of the component count or of the last component's identity.
// Within one round of deliveries (one `round` value) the objects are looked at only once.
class ReceiverCache {
public:
    const std::vector<ContactReceiver>& Get(const GameObject& object, const GameObject* bodyObject,
                                            std::uint64_t round);
    // The list as last looked at, when that was in this round.
    const std::vector<ContactReceiver>* InRound(std::uint64_t round) const {
        return m_filled && round == m_round ? &m_receivers : nullptr;
    }
    // The callbacks any receiver of the list last looked at declares.
    std::uint16_t GetHeard() const { return m_heard; }

private:
    struct Stamp {
        const GameObject* object = nullptr;
        std::size_t count = 0;
        std::uint64_t lastId = 0;

        static Stamp Of(const GameObject* object);
        bool operator==(const Stamp&) const = default;
    };

    Stamp m_object;
    Stamp m_bodyObject;
    bool m_filled = false;
    std::uint64_t m_round = 0;
    std::vector<ContactReceiver> m_receivers;
    std::uint16_t m_heard = 0;
};

// Calls `call(behaviour)` for each receiver that declares `callback` and is still active, enabled
// and not being destroyed, as long as `stillValid()` holds. The list must not change meanwhile: a
// cache is refilled only in a new round, and rounds begin only while no callback runs.
template <class StillValid, class Call>
void DeliverTo(const std::vector<ContactReceiver>& receivers, std::uint16_t callback,
               StillValid stillValid, Call call) {
    for (const ContactReceiver& receiver : receivers) {
        if (!(receiver.callbacks & callback)) {
            continue;
        }
        if (!stillValid()) {
            return;
        }
        Behaviour* behaviour = receiver.behaviour.Get();
        if (behaviour && behaviour->IsActiveAndEnabled() && !behaviour->IsBeingDestroyed()) {
            call(*behaviour);
        }
    }
}

}  // namespace engine::detail

#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace engine::detail {

// The behaviours that hear of a collider's contacts (those on its object and on its rigidbody's
// object, colliders aside), kept until a component is added to or removed from either object:
// a change of the component count or of the last component's identity. Within one round of
// deliveries (one `round` value) the objects are looked at only once.
class ReceiverCache {
public:
    const std::vector<Ref<Behaviour>>& Get(const GameObject& object, const GameObject* bodyObject,
                                           std::uint64_t round);
    // The list as last looked at, when that was in this round.
    const std::vector<Ref<Behaviour>>* InRound(std::uint64_t round) const {
        return m_filled && round == m_round ? &m_receivers : nullptr;
    }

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
    std::vector<Ref<Behaviour>> m_receivers;
};

// Calls `call(behaviour)` for each receiver that is still active, enabled and not being
// destroyed, as long as `stillValid()` holds. The list must not change meanwhile: a cache is
// refilled only in a new round, and rounds begin only while no callback runs.
template <class StillValid, class Call>
void DeliverTo(const std::vector<Ref<Behaviour>>& receivers, StillValid stillValid, Call call) {
    for (const Ref<Behaviour>& receiver : receivers) {
        if (!stillValid()) {
            return;
        }
        Behaviour* behaviour = receiver.Get();
        if (behaviour && behaviour->IsActiveAndEnabled() && !behaviour->IsBeingDestroyed()) {
            call(*behaviour);
        }
    }
}

}  // namespace engine::detail

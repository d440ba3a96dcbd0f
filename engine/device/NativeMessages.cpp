/*
 * Queues messages from any thread and hands them to scene objects on the main thread. Send only
 * appends under the lock; DeliverPending takes the whole queue and passes each message to Deliver,
 * which checks permission, finds the target object and offers the message to its receivers. A
 * message that fails at one of these steps is logged and dropped, not queued again.
 */
#include "engine/device/NativeMessages.h"

#include "engine/log/Log.h"
#include "engine/object/CallbackGuard.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {

// A snapshot: a receiver may add or remove components while it runs.
std::vector<Ref<Component>> ReceiversOn(const GameObject& object) {
    std::vector<Ref<Component>> receivers;
    for (const auto& component : object.GetAllComponents()) {
        // A cross-cast: a component may implement the receiver interface beside its own base, so
        // only the runtime type can tell.
        if (dynamic_cast<MessageReceiver*>(component.get())) {
            receivers.emplace_back(component.get());
        }
    }
    return receivers;
}

}  // namespace

void NativeMessages::Allow(const std::string& objectName, const std::string& method) {
    m_allowed.emplace(objectName, method);
}

bool NativeMessages::IsAllowed(const std::string& objectName, const std::string& method) const {
    return m_allowed.contains({objectName, method});
}

void NativeMessages::Send(NativeMessage message) {
    const std::lock_guard lock(m_pendingLock);
    m_pending.push_back(std::move(message));
}

std::size_t NativeMessages::PendingCount() const {
    const std::lock_guard lock(m_pendingLock);
    return m_pending.size();
}

void NativeMessages::DeliverPending() {
    std::vector<NativeMessage> due;
    {
        // The lock covers only the swap. A receiver can therefore call Send without blocking on
        // itself, and its message lands in the emptied queue for the next delivery.
        const std::lock_guard lock(m_pendingLock);
        due.swap(m_pending);
    }
    for (const NativeMessage& message : due) {
        Deliver(message);
    }
}

void NativeMessages::Deliver(const NativeMessage& message) const {
    const std::string target = message.objectName + "." + message.method;
    // Checked here and not in Send, because the allowed set has no lock and belongs to the main
    // thread. A pair allowed after sending but before delivery still counts.
    if (!IsAllowed(message.objectName, message.method)) {
        Log::Warning("native message " + target + " is not allowed: dropped");
        return;
    }
    const Ref<GameObject> object = FindOldestActiveObjectNamed(message.objectName);
    if (!object) {
        Log::Warning("native message " + target + ": no active object of that name: dropped");
        return;
    }
    bool received = false;
    for (const Ref<Component>& component : ReceiversOn(*object)) {
        auto* receiver = dynamic_cast<MessageReceiver*>(component.Get());
        if (!receiver) {
            continue;  // removed by an earlier receiver of this message
        }
        detail::GuardedCallback(*component, message.method.c_str(), [&] {
            // The call stands left of the "or", so each receiver runs even after an earlier one
            // has accepted; the other way round, the first success would skip the rest.
            received = receiver->ReceiveNativeMessage(message.method, message.argument) || received;
        });
    }
    if (!received) {
        Log::Warning("native message " + target + ": no receiver has that method: dropped");
    }
}

// Scans the loaded objects and keeps the match with the lowest instance id, so visiting order does
// not matter: ids 12, 7 and 9 give 7. Inactive objects and those being destroyed are passed over,
// even when they are older.
GameObject* FindOldestActiveObjectNamed(const std::string& name) {
    if (!Engine::HasCurrent()) {
        return nullptr;
    }
    GameObject* oldest = nullptr;
    Engine::Current().VisitLoadedObjects([&](GameObject& object) {
        if (object.GetName() == name && object.IsActiveInHierarchy() &&
            !object.IsBeingDestroyed() &&
            (!oldest || object.GetInstanceId() < oldest->GetInstanceId())) {
            oldest = &object;
        }
        // The visit goes on after a match, since a later object may have a lower id.
        return true;
    });
    return oldest;
}

}  // namespace engine

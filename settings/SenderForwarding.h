#pragma once

#include <memory>

namespace QvGameSettings {

// Makes request callbacks that reach a sender's delegate only while the sender lives (`alive` is
// the sender's own token): forward(call) gives a callback that runs call(delegate, answer...).
template <class Delegate>
auto ForwardWhileAlive(const std::shared_ptr<bool>& alive, Delegate& delegate) {
    return [alive = std::weak_ptr<bool>(alive), target = &delegate](auto call) {
        return [alive, target, call](auto&&... answer) {
            if (!alive.expired()) {
                call(*target, answer...);
            }
        };
    };
}

}  // namespace QvGameSettings

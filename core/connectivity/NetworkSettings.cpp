/*
 * Answers the offline question by asking the engine's reachability afresh on every call.
 */
#include "core/connectivity/NetworkSettings.h"

#include "engine/device/Reachability.h"

namespace QvCore::Connectivity {

bool NetworkSettings::IsAirplaneMode() {
    return engine::Reachability::Internet() == engine::NetworkReachability::NotReachable;
}

}  // namespace QvCore::Connectivity

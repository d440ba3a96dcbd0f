#pragma once

#include <functional>

namespace engine {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

// Where the device's reachability comes from. Main thread only.
class ReachabilitySource {
public:
    virtual ~ReachabilitySource() = default;
    virtual NetworkReachability Current() = 0;
};

// A desktop: reachable through its local network, or, with a probe, whatever the probe says at
// each question (true: reachable through the local network).
class DesktopReachability final : public ReachabilitySource {
public:
    using Probe = std::function<bool()>;

    explicit DesktopReachability(Probe probe = {}) : m_probe(std::move(probe)) {}
    NetworkReachability Current() override;

private:
    Probe m_probe;
};

// Answers what it was last told (tests).
class ScriptedReachability final : public ReachabilitySource {
public:
    explicit ScriptedReachability(
        NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork)
        : m_reachability(reachability) {}
    NetworkReachability Current() override { return m_reachability; }
    void Set(NetworkReachability reachability) { m_reachability = reachability; }

private:
    NetworkReachability m_reachability;
};

// Static access to the current engine's reachability; reachable through the local network
// when the engine has no DeviceSystem. Main thread only.
class Reachability {
public:
    static NetworkReachability Internet();
};

}  // namespace engine

#pragma once

namespace QvCore::Connectivity {

// The platform's connectivity query. Main thread only.
class NetworkSettings {
public:
    virtual ~NetworkSettings() = default;
    // True when the internet is not reachable; false when it is, by the carrier's data network
    // or by a local network.
    virtual bool IsAirplaneMode();
};

}  // namespace QvCore::Connectivity

#pragma once

#include <optional>

#include "core/services/PlayerServices.h"

namespace QvAttribution::Attribution {

// An install-attribution provider; the defaults do nothing.
class ProviderBase : public QvCore::Services::IAttributionProvider {
public:
    virtual void Initialise() = 0;
    void DoOnApplicationPause(bool) override {}
    virtual void SendLevelAchievedEvent(int /*level*/, std::optional<float> /*score*/) {}
};

}  // namespace QvAttribution::Attribution

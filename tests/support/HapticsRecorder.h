/*
 * Reports haptics as supported and enabled whatever SetEnabled is given, and keeps the type of
 * each Trigger call in order, repeats included, so that a test can count them.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "core/services/PlayerServices.h"
#include "engine/object/Behaviour.h"

namespace testing_support {

// A haptics service that records the single haptics it is asked for.
class HapticsRecorder final : public engine::Behaviour, public QvCore::Services::IHapticsManager {
    ENGINE_COMPONENT(HapticsRecorder, "Tests.HapticsRecorder")
public:
    using HapticType = QvCore::Services::HapticType;
    void Trigger(HapticType type) override { triggered.push_back(type); }
    // Leaves no entry and never calls the function it is given.
    void TriggerBurst(int, float, HapticType, bool, std::function<void()>) override {}
    bool GetSupported() override { return true; }
    bool GetEnabled() override { return true; }
    void SetEnabled(bool) override {}
    long Count(HapticType type) const {
        return std::count(triggered.begin(), triggered.end(), type);
    }
    std::vector<HapticType> triggered;
};

}  // namespace testing_support

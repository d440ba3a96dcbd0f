#pragma once

#include "core/utils/BaseBehaviour.h"
#include "engine/reflect/TypeBuilder.h"

namespace QvGameplay {

// Starts the shake wave of the upgrade buttons under it on its first frame: in child order, each
// m_waveButtonDelay seconds after the previous, every m_waveDelay seconds
// (scaled time). Main thread.
class UpgradeButtonGroup final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(UpgradeButtonGroup, "QvGameplay.UpgradeButtonGroup")
public:
    UpgradeButtonGroup() = default;
    UpgradeButtonGroup(const UpgradeButtonGroup& other) = default;

    static void Reflect(engine::TypeBuilder<UpgradeButtonGroup>& t);

    float m_waveButtonDelay = 0.3f;
    float m_waveDelay = 2.5f;

protected:
    void Start() override;
};

}  // namespace QvGameplay

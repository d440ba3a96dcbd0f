/*
 * Gives each upgrade button found under this object its place in the shake wave, counted from 0.
 */
#include "metagame/upgrades/UpgradeButtonGroup.h"

#include "engine/object/GameObject.h"
#include "metagame/upgrades/UpgradeButton.h"

namespace QvGameplay {

void UpgradeButtonGroup::Reflect(engine::TypeBuilder<UpgradeButtonGroup>& t) {
    t.Field("m_waveButtonDelay", &UpgradeButtonGroup::m_waveButtonDelay)
        .Field("m_waveDelay", &UpgradeButtonGroup::m_waveDelay);
}

void UpgradeButtonGroup::Start() {
    int index = 0;
    for (UpgradeButton* button : GetGameObject()->GetComponentsInChildren<UpgradeButton>()) {
        // With the default delays the third button gets index 2 and starts 0.6 seconds after the
        // first.
        button->SetWaveAnimParams(index++, m_waveButtonDelay, m_waveDelay);
    }
}

}  // namespace QvGameplay

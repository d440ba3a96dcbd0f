#pragma once

#include "core/utils/MonoSingleton.h"

// The first-level tutorial's state. The tutorial runs while the progress record's level index
// is 0; Config reads it again at every start of play. Main thread.
class FTUEManager final : public QvCore::Utils::MonoSingleton<FTUEManager> {
    ENGINE_COMPONENT(FTUEManager, "FTUEManager")
public:
    FTUEManager() = default;
    FTUEManager(const FTUEManager& other) : MonoSingleton(other) {}

    // Decides from the progress record (through the facade) whether the tutorial runs.
    void Config();
    bool IsShowingFTUE() const { return m_isShowingFTUE; }

private:
    bool m_isShowingFTUE = false;
};

#include "game/tutorial/FTUEManager.h"

#include "core/facade/Umbrella.h"

void FTUEManager::Config() {
    m_isShowingFTUE = QvCore::Umbrella::GameCore().ProgressManager().GetCurrentLevel() == 0;
}

/*
 * Start hands this object to Registered's subscribers through one event shared by all instances.
 */
#include "game/levels/LevelPositions.h"

QvCore::Events::Event<LevelPositions&>& LevelPositions::Registered() {
    static QvCore::Events::Event<LevelPositions&> s_registered;
    return s_registered;
}

void LevelPositions::Start() {
    Registered().Raise(*this);
}

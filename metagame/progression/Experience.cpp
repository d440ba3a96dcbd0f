/*
 * Turns granted XP points into levels against a table of targets. Init, called by an owner or else
 * by Awake, loads the starting state and the targets around it; GiveXP then adds points, raises
 * the level and moves both targets along. CurrentXPNormalized reads the same fields, so
 * m_lastXPTarget and m_currentXPTarget have to move together with m_level.
 */
#include "metagame/progression/Experience.h"

#include <algorithm>
#include <limits>

#include "engine/log/Log.h"

namespace QvGameplay {

Experience::Experience(const Experience& other)
    : Behaviour(other),
      m_xpData(other.m_xpData),
      m_accumulativeXP(other.m_accumulativeXP),
      m_resetXPOnLevelUp(other.m_resetXPOnLevelUp),
      m_loopLastLevel(other.m_loopLastLevel) {}

void Experience::Reflect(engine::TypeBuilder<Experience>& t) {
    t.Field("m_xpData", &Experience::m_xpData)
        .Field("m_accumulativeXP", &Experience::m_accumulativeXP)
        .Field("m_resetXPOnLevelUp", &Experience::m_resetXPOnLevelUp)
        .Field("m_loopLastLevel", &Experience::m_loopLastLevel);
}

void Experience::Awake() {
    // An owner may have called Init with saved values before Awake; starting again at 0 would wipe
    // them.
    if (!m_initialized) {
        Init(0, 0);
    }
}

int Experience::TargetOf(int level) const {
    const ExpData* data = m_xpData.Get();
    if (!data || data->levelData.empty()) {
        return 0;
    }
    // Levels past the table reuse its last entry: with targets 100 and 250, level 5 gives 250.
    const int last = static_cast<int>(data->levelData.size()) - 1;
    return data->levelData[static_cast<std::size_t>(std::clamp(level, 0, last))].nextLevelXP;
}

void Experience::Init(int level, int currentXP) {
    m_initialized = true;
    m_level = std::max(level, 0);
    m_currentXP = currentXP;
    const ExpData* data = m_xpData.Get();
    m_maxLevel = data ? static_cast<int>(data->levelData.size()) : 0;
    if (m_maxLevel == 0) {
        engine::Log::Error("Experience on '" + GetGameObject()->GetName() +
                           "': the XP table has no entry");
        m_currentXPTarget = 0;
        m_lastXPTarget = 0;
        return;
    }
    const int index = std::min(m_level, m_maxLevel - 1);
    m_currentXPTarget = TargetOf(index);
    m_lastXPTarget = index == 0 ? 0 : TargetOf(index - 1);
}

bool Experience::GiveXP(int xp) {
    if (xp < 0) {
        engine::Log::Error("Experience: negative XP (" + std::to_string(xp) + ") is refused");
        return false;
    }
    // Levels count from 0, so with three entries level 3 is past the table and takes XP only when
    // m_loopLastLevel is set.
    if (m_maxLevel == 0 || (m_level >= m_maxLevel && !m_loopLastLevel)) {
        return false;
    }
    int sum = 0;
    m_currentXP =
        __builtin_add_overflow(m_currentXP, xp, &sum) ? std::numeric_limits<int>::max() : sum;
    if (m_currentXP < m_currentXPTarget) {
        return false;
    }
    // Must run before the targets move on, as it takes off the target just reached: 80 XP plus 50
    // against 100 leaves 30 for the next level. Accumulative XP stays at 130.
    if (!m_accumulativeXP) {
        m_currentXP -= m_currentXPTarget;
    }
    if (m_resetXPOnLevelUp) {
        m_currentXP = 0;
    }
    ++m_level;
    m_lastXPTarget = m_currentXPTarget;
    m_currentXPTarget = TargetOf(m_level);
    return true;
}

float Experience::CurrentXPNormalized() const {
    if (m_accumulativeXP) {
        const int span = m_currentXPTarget - m_lastXPTarget;
        return span <= 0
                   ? 1.0f
                   : static_cast<float>(m_currentXP - m_lastXPTarget) / static_cast<float>(span);
    }
    return m_currentXPTarget <= 0
               ? 1.0f
               : static_cast<float>(m_currentXP) / static_cast<float>(m_currentXPTarget);
}

}  // namespace QvGameplay

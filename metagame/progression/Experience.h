#pragma once

#include <memory>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/AssetRef.h"
#include "engine/resource/DataAsset.h"

namespace QvGameplay {

// The XP target of each level, level 0 first.
class ExpData final : public engine::DataAsset {
    ENGINE_DATA_ASSET(ExpData, "QvGameplay.ExpData")
public:
    struct LevelData {
        int nextLevelXP = 0;
        static void Reflect(engine::TypeBuilder<LevelData>& t) {
            t.Field("nextLevelXP", &LevelData::nextLevelXP);
        }
    };
    std::vector<LevelData> levelData;
    static void Reflect(engine::TypeBuilder<ExpData>& t) {
        t.Field("levelData", &ExpData::levelData);
    }
};

// XP points and a level over the table of XP targets. With accumulative XP the table holds
// running totals and a level's progress runs from the previous target to the current one;
// without it XP counts within the level. The table needs an entry: without one the component
// logs an error and stays at level 0, gaining nothing. Main thread.
class Experience final : public engine::Behaviour {
    ENGINE_COMPONENT(Experience, "QvGameplay.Experience")
public:
    Experience() = default;
    Experience(const Experience& other);
    static void Reflect(engine::TypeBuilder<Experience>& t);

    // A level below 0 reads 0.
    void Init(int level, int currentXP);
    // True when the level went up (by one at most); negative XP is refused.
    bool GiveXP(int xp);

    int Level() const { return m_level; }
    int CurrentXP() const { return m_currentXP; }
    // 1 when the level's span is 0 or less.
    float CurrentXPNormalized() const;
    int MaxLevel() const { return m_maxLevel; }
    bool IsInitialized() const { return m_initialized; }

    engine::AssetRef<ExpData> m_xpData;
    bool m_accumulativeXP = true;
    bool m_resetXPOnLevelUp = false;
    bool m_loopLastLevel = false;

protected:
    void Awake() override;

private:
    int TargetOf(int level) const;

    int m_level = 0;
    int m_currentXP = 0;
    int m_currentXPTarget = 0;
    int m_lastXPTarget = 0;
    int m_maxLevel = 0;
    bool m_initialized = false;
};

}  // namespace QvGameplay

#pragma once

#include "core/events/Event.h"
#include "core/utils/MonoSingleton.h"
#include "engine/object/Ref.h"
#include "metagame/progression/Experience.h"

namespace QvGameplay {

// The game's experience: the Experience on the manager's object, with the level and XP saved
// ("current_level", "current_xp" of the gameplay bucket) when m_saveBetweenBoots. Main thread.
class ExperienceManager final : public QvCore::Utils::MonoSingleton<ExperienceManager> {
    ENGINE_COMPONENT(ExperienceManager, "QvGameplay.ExperienceManager")
public:
    ExperienceManager() = default;
    ExperienceManager(const ExperienceManager& other);
    static void Reflect(engine::TypeBuilder<ExperienceManager>& t);

    // Announces the level-up or the new progress, and saves when asked to.
    void GiveXP(int xp);
    int Level() const;
    int CurrentXP() const;
    float CurrentXPNormalized() const;
    int MaxLevel() const;

    static QvCore::Events::Event<float>& XPChanged();
    static QvCore::Events::Event<int>& LevelUp();

    bool m_saveBetweenBoots = false;

protected:
    void Init() override;

private:
    engine::Ref<Experience> m_xp;
};

}  // namespace QvGameplay

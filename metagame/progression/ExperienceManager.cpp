/*
 * Passes XP grants to the Experience component on the same object, announces the outcome through
 * two static events and, if asked, stores level and XP. Init finds the component and restores the
 * saved state; without a component grants are dropped and the getters return 0. The events belong
 * to no instance, so listeners can subscribe whether or not a manager exists yet.
 */
#include "metagame/progression/ExperienceManager.h"

#include "core/facade/Vorlane.h"
#include "core/savedata/ProjectBuckets.h"
#include "engine/log/Log.h"

namespace QvGameplay {

ExperienceManager::ExperienceManager(const ExperienceManager& other)
    : MonoSingleton(other), m_saveBetweenBoots(other.m_saveBetweenBoots) {}

void ExperienceManager::Reflect(engine::TypeBuilder<ExperienceManager>& t) {
    t.Field("m_saveBetweenBoots", &ExperienceManager::m_saveBetweenBoots);
}

QvCore::Events::Event<float>& ExperienceManager::XPChanged() {
    static QvCore::Events::Event<float> event;
    return event;
}

QvCore::Events::Event<int>& ExperienceManager::LevelUp() {
    static QvCore::Events::Event<int> event;
    return event;
}

void ExperienceManager::Init() {
    m_xp = GetGameObject()->GetComponent<Experience>();
    if (!m_xp) {
        engine::Log::Error("ExperienceManager: no Experience on '" + GetGameObject()->GetName() +
                           "'");
        return;
    }
    // When this is off, Experience is left to start itself at level 0 in its Awake.
    if (m_saveBetweenBoots) {
        m_xp->Init(Vorlane::GetInt(BucketGameplaySubmodule::EXP_MANAGER_CURRENT_LEVEL),
                   Vorlane::GetInt(BucketGameplaySubmodule::EXP_MANAGER_CURRENT_XP));
    }
}

void ExperienceManager::GiveXP(int xp) {
    Experience* experience = m_xp.Get();
    if (!experience) {
        return;
    }
    if (experience->GiveXP(xp)) {
        // Raised ahead of XPChanged: ExperienceWidget has to note the level-up before the new bar
        // value reaches it.
        LevelUp().Raise(experience->Level());
        if (m_saveBetweenBoots) {
            Vorlane::SetInt(BucketGameplaySubmodule::EXP_MANAGER_CURRENT_LEVEL,
                            experience->Level());
        }
        // Sends a full bar instead of the new level's progress; with m_resetOnLevelUp the widget
        // reads the real value itself once the bar has filled.
        XPChanged().Raise(1.0f);
    } else {
        XPChanged().Raise(experience->CurrentXPNormalized());
    }
    if (m_saveBetweenBoots) {
        Vorlane::SetInt(BucketGameplaySubmodule::EXP_MANAGER_CURRENT_XP, experience->CurrentXP());
    }
}

int ExperienceManager::Level() const {
    return m_xp ? m_xp->Level() : 0;
}

int ExperienceManager::CurrentXP() const {
    return m_xp ? m_xp->CurrentXP() : 0;
}

float ExperienceManager::CurrentXPNormalized() const {
    return m_xp ? m_xp->CurrentXPNormalized() : 0.0f;
}

int ExperienceManager::MaxLevel() const {
    return m_xp ? m_xp->MaxLevel() : 0;
}

}  // namespace QvGameplay

/*
 * Runs the course of a tournament on top of saved values. Remote settings supply the list of
 * tournaments, while the index, round, final round and competitor field are read from and written
 * to the save data, so little state lives in the object. PopulateNewTournamentData writes a fresh
 * tournament, and CompleteRound moves the round or the index on and may call it again. The badge
 * and id getters look up the saved index in the lists held here, with a range check first.
 */
#include "metagame/tournaments/TournamentManagerBase.h"

#include <algorithm>

#include "core/events/GameSettingsEvents.h"
#include "core/facade/Vorlane.h"
#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/resource/SharedResourceCodec.h"
#include "metagame/tournaments/RandomAINameManager.h"

namespace QvGameplay::Tournaments {

// The tournaments, loop index and subscription are not copied; Awake sets them up for the copy.
TournamentManagerBase::TournamentManagerBase(const TournamentManagerBase& other)
    : BaseBehaviour(other),
      m_resultsAreaScene(other.m_resultsAreaScene),
      m_competitorBadgePercentage(other.m_competitorBadgePercentage),
      m_tournamentBadges(other.m_tournamentBadges) {}

void TournamentManagerBase::Reflect(engine::TypeBuilder<TournamentManagerBase>& t) {
    t.Field("m_resultsAreaScene", &TournamentManagerBase::m_resultsAreaScene)
        .Field("m_competitorBadgePercentage", &TournamentManagerBase::m_competitorBadgePercentage)
        .Field("m_tournamentBadges", &TournamentManagerBase::m_tournamentBadges);
}

void TournamentManagerBase::Awake() {
    s_instance = this;
    engine::DontDestroyOnLoad(GetGameObject());
    m_settingsUpdated = QvGameSettings::GameSettingsEvents::GameSettingsUpdated().Subscribe(
        [this] { CopySettings(); });
    // The event only reports later updates, so the settings already present are read once here.
    CopySettings();
}

// The settings handler captures this and must not outlive the manager.
void TournamentManagerBase::OnDestroy() {
    QvGameSettings::GameSettingsEvents::GameSettingsUpdated().Unsubscribe(m_settingsUpdated);
    BaseBehaviour::OnDestroy();
}

void TournamentManagerBase::CopySettings() {
    std::optional<TournamentSettings> settings = s_settings ? s_settings() : std::nullopt;
    // Without settings the previous list, flag and loop index stay in force.
    if (!settings) {
        return;
    }
    m_tournaments = std::move(settings->tournaments);
    m_isActive = settings->tournamentIsActive;
    // The lower bound of 0 keeps the clamp range valid for an empty list. With 5 tournaments a
    // reset index of 9 becomes 4.
    const int last = std::max(0, static_cast<int>(m_tournaments.size()) - 1);
    m_loopIndex = std::clamp(settings->tournamentResetIndex, 0, last);
}

int TournamentManagerBase::CurrentIndex() const {
    return Vorlane::GetInt(Keys::CURRENT_TOURNAMENT_INDEX, 0);
}

void TournamentManagerBase::PopulateNewTournamentData(bool forceOverwrite) {
    // With nothing saved, round and final round both read as 1, so the first tournament starts
    // without forceOverwrite.
    if (!m_isActive || m_tournaments.empty() || !(forceOverwrite || IsFinalRound())) {
        return;
    }
    int index = CurrentIndex();
    // The saved index can lie outside the list, for example after the settings brought a shorter
    // one. The loop index then replaces it in the save too, so the other readers agree.
    if (index < 0 || index >= static_cast<int>(m_tournaments.size())) {
        index = m_loopIndex;
        Vorlane::SetInt(Keys::CURRENT_TOURNAMENT_INDEX, index);
    }
    const Tournament& tournament = m_tournaments[static_cast<std::size_t>(index)];
    Vorlane::SetString(Keys::CURRENT_TOURNAMENT_TITLE, tournament.tournamentClientID);
    Vorlane::SetInt(Keys::CURRENT_TOURNAMENT_CURRENT_ROUND, 1);
    // At least one round, so that the round count starting at 1 always has a final to reach.
    Vorlane::SetInt(Keys::CURRENT_TOURNAMENT_FINAL_ROUND, std::max(1, tournament.numberOfRounds));
    Vorlane::SetInt(Keys::CURRENT_TOURNAMENT_ELIMINATION_AMOUNT,
                    std::max(0, tournament.playersEliminatedPerRound));
    // The field is written before Save so that it is stored together with the new round values.
    SetupCompetitors(tournament.playerStartAmount);
    Vorlane::Save();
}

bool TournamentManagerBase::IsFinalRound() const {
    return GetCurrentRound() >= GetFinalRound();
}

void TournamentManagerBase::SetupCompetitors(int competitorCount) {
    std::vector<TournamentCompetitorBase> field;
    // A negative count gives an empty field, which still replaces the saved one.
    const int count = std::clamp(competitorCount, 0, MAX_COMPETITORS);
    field.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        field.emplace_back(RandomAINameManager::GetRandomName(), GetRandomTournamentBadgeID());
    }
    SaveCompetitors(field);
}

bool TournamentManagerBase::CompleteRound(bool playerFailed, int fieldSize, bool saveData,
                                          bool generateNewTournament) {
    if (playerFailed) {
        // Only the field changes; round and tournament index stay, and saveData is not looked at
        // on this path.
        SetupCompetitors(fieldSize);
        return false;
    }
    bool won = false;
    if (IsFinalRound()) {
        const int index = CurrentIndex();
        // The record only rises: after a loop back from tournament 4 to 2, winning 2 again leaves
        // it at 4.
        if (Vorlane::GetInt(Keys::HIGHEST_BEATEN_TOURNAMENT_INDEX, -1) < index) {
            Vorlane::SetInt(Keys::HIGHEST_BEATEN_TOURNAMENT_INDEX, index);
        }
        const bool pastTheLast = index < 0 || index + 1 >= static_cast<int>(m_tournaments.size());
        // With 5 tournaments and a loop index of 2, winning index 1 leads to 2, and winning index
        // 4 leads back to 2.
        Vorlane::SetInt(Keys::CURRENT_TOURNAMENT_INDEX, pastTheLast ? m_loopIndex : index + 1);
        if (generateNewTournament) {
            // The index must already be moved, since this call reads it. The saved round is still
            // the final one, which lets the call through without force. When it starts a
            // tournament it saves by itself, whatever saveData says.
            PopulateNewTournamentData(false);
        }
        won = true;
    } else {
        Vorlane::SetInt(Keys::CURRENT_TOURNAMENT_CURRENT_ROUND, GetCurrentRound() + 1);
    }
    if (saveData) {
        Vorlane::Save();
    }
    return won;
}

int TournamentManagerBase::GetRandomTournamentBadgeID() const {
    // At 0.5 a draw of 0.3 gives no badge and a draw of 0.7 goes on to pick one. Without pictures
    // no random number is drawn.
    if (m_tournamentBadges.empty() || engine::Random::Value() < m_competitorBadgePercentage) {
        return -1;
    }
    return engine::Random::Range(0, static_cast<int>(m_tournamentBadges.size()));
}

// The tournament index doubles as the picture index. With no win saved it reads as -1, which the
// lookup answers with no picture.
engine::UiSpritePtr TournamentManagerBase::GetPlayersCurrentBadge() const {
    return GetTournamentBadgeSprite(Vorlane::GetInt(Keys::HIGHEST_BEATEN_TOURNAMENT_INDEX, -1));
}

// The entries are counted as raw trees, so the game's competitor type is not needed here.
bool TournamentManagerBase::HasActiveTournament() const {
    return QvCore::Umbrella::Core()
               .GetList<engine::JsonTree>(Keys::CURRENT_TOURNAMENT_COMPETITORS)
               .size() > 1;
}

int TournamentManagerBase::GetEliminationAmount() const {
    return std::max(0, Vorlane::GetInt(Keys::CURRENT_TOURNAMENT_ELIMINATION_AMOUNT, 0));
}

// Rounds count from 1, and a missing value reads as the first round.
int TournamentManagerBase::GetCurrentRound() const {
    return Vorlane::GetInt(Keys::CURRENT_TOURNAMENT_CURRENT_ROUND, 1);
}

int TournamentManagerBase::GetFinalRound() const {
    return Vorlane::GetInt(Keys::CURRENT_TOURNAMENT_FINAL_ROUND, 1);
}

engine::UiSpritePtr TournamentManagerBase::GetTournamentBadgeSprite(int index) const {
    if (index < 0 || index >= static_cast<int>(m_tournamentBadges.size())) {
        return nullptr;
    }
    return m_tournamentBadges[static_cast<std::size_t>(index)];
}

engine::UiSpritePtr TournamentManagerBase::GetCurrentTournamentSprite() const {
    return GetTournamentBadgeSprite(CurrentIndex());
}

std::string TournamentManagerBase::GetCurrentTournamentClientID() const {
    const int index = CurrentIndex();
    // The saved index is only brought back into range when a new tournament starts, so it is
    // checked here as well.
    if (index < 0 || index >= static_cast<int>(m_tournaments.size())) {
        return {};
    }
    return m_tournaments[static_cast<std::size_t>(index)].tournamentClientID;
}

// The scene comes from the manager that woke last, which need not be this one. On the early return
// the callback is not called, so a caller waiting for it gets only the log line.
void TournamentManagerBase::LoadTournamentArea(std::function<void()> callback) const {
    const TournamentManagerBase* instance = Instance();
    if (!s_scenarios.load || !instance) {
        engine::Log::Error("The tournament results area cannot load: no scene loader or manager");
        return;
    }
    s_scenarios.load(TOURNAMENT_AREA_KEY, instance->m_resultsAreaScene.GetName(),
                     std::move(callback));
}

// The key alone names the scenario, so no manager instance is needed. Without a loader the
// callback is not called.
void TournamentManagerBase::UnloadTournamentArea(std::function<void()> callback) const {
    if (!s_scenarios.unload) {
        engine::Log::Error("The tournament results area cannot unload: no scene loader");
        return;
    }
    s_scenarios.unload(TOURNAMENT_AREA_KEY, std::move(callback));
}

}  // namespace QvGameplay::Tournaments

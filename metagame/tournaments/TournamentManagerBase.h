#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/events/Event.h"
#include "core/facade/Umbrella.h"
#include "core/savedata/ProjectBuckets.h"
#include "core/utils/BaseBehaviour.h"
#include "engine/log/Log.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/JsonConvert.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/UiTexture.h"
#include "metagame/tournaments/TournamentCompetitorBase.h"
#include "metagame/tournaments/TournamentSettings.h"
#include "toolkit/utils/SceneReference.h"

namespace QvGameplay::Tournaments {

template <class T>
concept Competitor = std::derived_from<T, TournamentCompetitorBase> && engine::Serialisable<T>;

// Multi-round elimination tournaments against generated competitors. The remote settings list
// the tournaments; the current one, its round and its remaining field live in the tournament
// bucket (without that bucket nothing of a tournament is kept). The game derives its manager
// from this one, picks the competitor type, removes the eliminated competitors and presents the
// results area. Persistent across scene loads; main thread.
class TournamentManagerBase : public QvCore::Utils::BaseBehaviour {
public:
    using Keys = BucketTournaments;
    static constexpr const char* TOURNAMENT_AREA_KEY = "TOURNAMENT_AREA_KEY";
    // The most competitors a field holds.
    static constexpr int MAX_COMPETITORS = 1000;

    // Reads the remote group tournamentSettings of the current settings document; nullopt when
    // there is no document, no gameplay group or no tournament group.
    using SettingsSource = std::function<std::optional<TournamentSettings>()>;
    // Loads a scene additively as a scenario under a key, calling back once it is loaded; and
    // unloads a scenario, calling back once it is gone.
    struct ScenarioLoader {
        std::function<void(const std::string& key, const std::string& scene,
                           std::function<void()> loaded)>
            load;
        std::function<void(const std::string& key, std::function<void()> unloaded)> unload;
    };

    // The program sets both at start-up.
    static void SetSettingsSource(SettingsSource source) { s_settings = std::move(source); }
    static void SetScenarioLoader(ScenarioLoader loader) { s_scenarios = std::move(loader); }

    // The last manager that woke; nullptr when it is gone.
    static TournamentManagerBase* Instance() { return s_instance.Get(); }

    // The serialised fields; a derived manager's Reflect starts with Base<TournamentManagerBase>().
    static void Reflect(engine::TypeBuilder<TournamentManagerBase>& t);

    bool IsActive() const { return m_isActive; }
    // Starts the next tournament when the kit is active with a list, and the current one is in
    // its final round or `forceOverwrite` is set; saves the buckets at once.
    void PopulateNewTournamentData(bool forceOverwrite);
    // The current round is the final one (or past it).
    bool IsFinalRound() const;
    // A new field of `competitorCount` generated competitors (0 to MAX_COMPETITORS), replacing
    // the saved one. A game with its own competitor type replaces this.
    virtual void SetupCompetitors(int competitorCount);

    // Reports a round's result; true when it won the tournament. A failed round gets a new field
    // of the same size and is played again (nothing is written at once); a won round moves to
    // the next, a won final to the next tournament (starting it with `generateNewTournament`).
    template <Competitor T>
    bool CheckTournamentComplete(bool playerFailed, bool saveData, bool generateNewTournament) {
        return CompleteRound(playerFailed, static_cast<int>(GetCompetitorData<T>().size()),
                             saveData, generateNewTournament);
    }

    // The saved field as the game's competitor type; empty (logged) when it does not read so.
    template <Competitor T>
    std::vector<T> GetCompetitorData() const;
    // Removes the first saved competitor with the same name and badge id; none, no change.
    template <Competitor T>
    void RemoveCompetitor(const TournamentCompetitorBase& competitorBase);

    // -1 (no badge) with the chance m_competitorBadgePercentage, or without badge pictures;
    // else a uniformly chosen badge index.
    int GetRandomTournamentBadgeID() const;
    // The badge of the highest tournament won; none when none was won.
    engine::UiSpritePtr GetPlayersCurrentBadge() const;
    // More than one competitor is saved.
    bool HasActiveTournament() const;
    int GetEliminationAmount() const;
    int GetCurrentRound() const;
    int GetFinalRound() const;
    // The picture at `index`; none for an index outside the pictures (-1 among them).
    engine::UiSpritePtr GetTournamentBadgeSprite(int index) const;
    engine::UiSpritePtr GetCurrentTournamentSprite() const;
    // The current tournament's id; "" when the list has no such tournament.
    std::string GetCurrentTournamentClientID() const;

    // Load or unload the results-area scene as the scenario TOURNAMENT_AREA_KEY.
    void LoadTournamentArea(std::function<void()> callback) const;
    void UnloadTournamentArea(std::function<void()> callback) const;

    // The results-area component as T; nullptr when unset or of another type.
    template <class T>
    T* GetResultsArea() const {
        return dynamic_cast<T*>(m_resultsAreaComponent.Get());
    }
    template <class T>
    requires std::derived_from<T, engine::Component>
    void SetResultsArea(T* component) { m_resultsAreaComponent = component; }

    const std::vector<Tournament>& GetTournaments() const { return m_tournaments; }
    int GetLoopIndex() const { return m_loopIndex; }

    QvGameplay::SceneReference m_resultsAreaScene;
    // The chance that a competitor gets no badge.
    float m_competitorBadgePercentage = 0.5f;
    std::vector<engine::UiSpritePtr> m_tournamentBadges;

protected:
    TournamentManagerBase() = default;
    TournamentManagerBase(const TournamentManagerBase& other);

    void Awake() override;
    void OnDestroy() override;

    // The round's result once the saved field's size is known.
    virtual bool CompleteRound(bool playerFailed, int fieldSize, bool saveData,
                               bool generateNewTournament);

    template <Competitor T>
    static void SaveCompetitors(const std::vector<T>& competitors);

private:
    void CopySettings();
    int CurrentIndex() const;

    static inline SettingsSource s_settings;
    static inline ScenarioLoader s_scenarios;
    static inline engine::Ref<TournamentManagerBase> s_instance;

    std::vector<Tournament> m_tournaments;
    int m_loopIndex = 0;
    bool m_isActive = false;
    engine::Ref<engine::Component> m_resultsAreaComponent;
    QvCore::Events::Subscription m_settingsUpdated;
};

template <Competitor T>
std::vector<T> TournamentManagerBase::GetCompetitorData() const {
    std::vector<T> field;
    for (const engine::JsonTree& saved :
         QvCore::Umbrella::Core().GetList<engine::JsonTree>(Keys::CURRENT_TOURNAMENT_COMPETITORS)) {
        engine::Result<T> competitor = engine::FromJsonTree<T>(saved);
        if (!competitor) {
            engine::Log::Error(
                "The saved tournament competitors do not read as the game's competitor type: " +
                competitor.ErrorText());
            return {};
        }
        field.push_back(std::move(*competitor));
    }
    return field;
}

template <Competitor T>
void TournamentManagerBase::RemoveCompetitor(const TournamentCompetitorBase& competitorBase) {
    std::vector<T> field = GetCompetitorData<T>();
    for (auto it = field.begin(); it != field.end(); ++it) {
        if (it->GetName() == competitorBase.GetName() &&
            it->GetBadgeID() == competitorBase.GetBadgeID()) {
            field.erase(it);
            SaveCompetitors(field);
            return;
        }
    }
}

template <Competitor T>
void TournamentManagerBase::SaveCompetitors(const std::vector<T>& competitors) {
    std::vector<engine::JsonTree> saved;
    saved.reserve(competitors.size());
    for (const T& competitor : competitors) {
        saved.push_back(engine::ToJsonTree(competitor));
    }
    QvCore::Umbrella::Core().SetList(Keys::CURRENT_TOURNAMENT_COMPETITORS, saved);
}

}  // namespace QvGameplay::Tournaments

#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/events/Event.h"
#include "core/utils/MonoSingleton.h"

namespace QvGameplay {

// The running score of a play, the placement's best (stored in the preferences store under
// "bestScore" + placement) and its best of this run of the application, per placement (a board
// or mode). Scores reset at the start and at every placement change. Main thread.
class ScoreManager final : public QvCore::Utils::MonoSingleton<ScoreManager> {
    ENGINE_COMPONENT(ScoreManager, "QvGameplay.ScoreManager")
public:
    static constexpr std::string_view DEFAULT = "Detaulf";
    static constexpr std::string_view BEST_SCORE = "bestScore";

    int Score() const { return m_score; }
    int BestScore() const { return m_bestScore; }
    int BestSessionScore() const { return m_bestSessionScore; }
    const std::string& Placement() const { return m_scorePlacement; }

    // The score grows (saturating) and is announced.
    void AddScore(int addScore);
    // Announced when it changes the score.
    void SetScore(int newScore);
    void ChangePlacement(const std::string& newPlacement);
    // Ends a play: a score above the best is stored, one above the run best kept for the run;
    // the score returns to 0 (no event).
    void UpdateScores();
    // The current best for an empty or the current placement, else the stored one (0 when none).
    int GetBestScore(const std::string& placement = {}) const;

    static QvCore::Events::Event<int>& ScoreChanged();
    static QvCore::Events::Event<>& PlacementChanged();

protected:
    void Init() override;

private:
    void ResetPlacementView();
    static int StoredBest(const std::string& placement);

    int m_score = 0;
    int m_bestScore = 0;
    int m_bestSessionScore = 0;
    std::string m_scorePlacement{DEFAULT};
    std::map<std::string, int> m_sessionScoreSave;
};

}  // namespace QvGameplay

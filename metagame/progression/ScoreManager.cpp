/*
 * Counts the score of the current placement and keeps two records per placement: a best in the
 * preferences and a session best in memory. AddScore and SetScore change the running score;
 * UpdateScores ends a run by comparing it with both records and setting it to 0. ChangePlacement
 * switches all three values.
 */
#include "metagame/progression/ScoreManager.h"

#include <limits>

#include "engine/storage/Preferences.h"

namespace QvGameplay {
namespace {

std::string BestKey(const std::string& placement) {
    return std::string(ScoreManager::BEST_SCORE) + placement;
}

}  // namespace

QvCore::Events::Event<int>& ScoreManager::ScoreChanged() {
    static QvCore::Events::Event<int> event;
    return event;
}

QvCore::Events::Event<>& ScoreManager::PlacementChanged() {
    static QvCore::Events::Event<> event;
    return event;
}

void ScoreManager::Init() {
    ResetPlacementView();
}

int ScoreManager::StoredBest(const std::string& placement) {
    return engine::Preferences::GetInt(BestKey(placement), 0);
}

void ScoreManager::ResetPlacementView() {
    m_score = 0;
    const auto session = m_sessionScoreSave.find(m_scorePlacement);
    m_bestSessionScore = session == m_sessionScoreSave.end() ? 0 : session->second;
    m_bestScore = StoredBest(m_scorePlacement);
}

void ScoreManager::AddScore(int addScore) {
    int sum = 0;
    if (__builtin_add_overflow(m_score, addScore, &sum)) {
        sum = addScore > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
    m_score = sum;
    ScoreChanged().Raise(m_score);
}

void ScoreManager::SetScore(int newScore) {
    if (newScore != m_score) {
        m_score = newScore;
        ScoreChanged().Raise(newScore);
    }
}

void ScoreManager::ChangePlacement(const std::string& newPlacement) {
    if (newPlacement == m_scorePlacement) {
        return;
    }
    m_scorePlacement = newPlacement;
    // Drops the running score, so UpdateScores has to run first if it should count. The new name
    // must be set by now, because the records are looked up by it.
    ResetPlacementView();
    PlacementChanged().Raise();
}

void ScoreManager::UpdateScores() {
    // The records are separate: with best 120 and session best 80, a score of 100 raises only the
    // session one. Equal scores write nothing.
    if (m_score > m_bestScore) {
        m_bestScore = m_score;
        engine::Preferences::SetInt(BestKey(m_scorePlacement), m_bestScore);
    }
    if (m_score > m_bestSessionScore) {
        m_bestSessionScore = m_score;
        m_sessionScoreSave[m_scorePlacement] = m_score;
    }
    m_score = 0;
}

int ScoreManager::GetBestScore(const std::string& placement) const {
    if (placement.empty() || placement == m_scorePlacement) {
        return m_bestScore;
    }
    // Other placements are read from the preferences, as m_bestScore mirrors only the current one.
    return StoredBest(placement);
}

}  // namespace QvGameplay

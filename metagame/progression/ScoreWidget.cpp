/*
 * Draws the score manager's numbers into text fields and switches the record tags and objects.
 * Start subscribes to the manager's events and draws once; each placement change and each later
 * OnEnable draws again through ShowValues. On the game-over screen a draw also ends the play, so
 * it has to read the score and both bests before it calls UpdateScores.
 */
#include "metagame/progression/ScoreWidget.h"

#include "core/facade/Umbrella.h"
#include "core/facade/Vorlane.h"
#include "metagame/progression/ScoreManager.h"
#include "services/audio/AudioSoundList.h"

namespace QvGameplay {
namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

void PlayNewRecord() {
    const QvAudio::AudioSoundList* sounds = QvCore::Umbrella::Audio().AudioSoundList();
    if (sounds && sounds->NewRecord.HasClip()) {
        Vorlane::PlaySFX(&sounds->NewRecord, 0, true, false, {}, QvCore::Services::CHANNEL_SFX,
                         1.0f);
    }
}

}  // namespace

// Leaves m_started and both subscriptions at their defaults, so a copy subscribes for itself in
// its own Start.
ScoreWidget::ScoreWidget(const ScoreWidget& other)
    : BaseBehaviour(other),
      m_where(other.m_where),
      m_score(other.m_score),
      m_bestScore(other.m_bestScore),
      m_sessionBestScore(other.m_sessionBestScore),
      m_suffix(other.m_suffix),
      m_bestTag(other.m_bestTag),
      m_dailyBestTag(other.m_dailyBestTag),
      m_toDisableOnBest(other.m_toDisableOnBest),
      m_toDisableOnSessionBest(other.m_toDisableOnSessionBest) {}

void ScoreWidget::Reflect(engine::TypeBuilder<ScoreWidget>& t) {
    t.Field("m_where", &ScoreWidget::m_where)
        .Field("m_score", &ScoreWidget::m_score)
        .Field("m_bestScore", &ScoreWidget::m_bestScore)
        .Field("m_sessionBestScore", &ScoreWidget::m_sessionBestScore)
        .Field("m_suffix", &ScoreWidget::m_suffix)
        .Field("m_bestTag", &ScoreWidget::m_bestTag)
        .Field("m_dailyBestTag", &ScoreWidget::m_dailyBestTag)
        .Field("m_toDisableOnBest", &ScoreWidget::m_toDisableOnBest)
        .Field("m_toDisableOnSessionBest", &ScoreWidget::m_toDisableOnSessionBest);
}

void ScoreWidget::Start() {
    m_placementChanged = ScoreManager::PlacementChanged().Subscribe([this] { ShowValues(); });
    // Score events are followed on the game screen alone; elsewhere the number stays as ShowValues
    // wrote it.
    if (m_where == TYPE::GAME) {
        m_scoreChanged = ScoreManager::ScoreChanged().Subscribe(
            [this](int newValue) { Write(m_score, newValue); });
    }
    ShowValues();
    // Set last, so an OnEnable that comes before Start draws nothing. On the game-over screen that
    // extra draw would end the play, and the draw from Start would then show a score of 0.
    m_started = true;
}

void ScoreWidget::OnEnable() {
    if (m_started) {
        ShowValues();
    }
}

void ScoreWidget::OnDestroy() {
    ScoreManager::PlacementChanged().Unsubscribe(m_placementChanged);
    ScoreManager::ScoreChanged().Unsubscribe(m_scoreChanged);
    BaseBehaviour::OnDestroy();
}

void ScoreWidget::Write(const engine::Ref<engine::Text>& text, int value) const {
    if (engine::Text* target = text.Get()) {
        target->SetText(std::to_string(value) + m_suffix);
    }
}

void ScoreWidget::ShowValues() {
    if (m_where == TYPE::GAMEOVER) {
        ShowGameOver();
        return;
    }
    const ScoreManager* scores = ScoreManager::Instance();
    Write(m_score, 0);
    Write(m_bestScore, scores->BestScore());
    Write(m_sessionBestScore, scores->BestSessionScore());
}

void ScoreWidget::ShowGameOver() {
    ScoreManager* scores = ScoreManager::Instance();
    const int score = scores->Score();
    const int best = scores->BestScore();
    const int sessionBest = scores->BestSessionScore();
    // A tie is no record: 50 against a best of 50 hides the tag. The sound depends on m_bestTag
    // being set as well as on the score.
    if (m_bestTag) {
        Show(m_bestTag, score > best);
        if (score > best) {
            PlayNewRecord();
        }
    }
    // Shown for a run best that is not also the overall best. With a best of 100 and a run best of
    // 40, a score of 70 shows it, while 120 leaves it hidden.
    Show(m_dailyBestTag, score <= best && score > sessionBest);
    for (const auto& object : m_toDisableOnBest) {
        Show(object, score <= best);
    }
    for (const auto& object : m_toDisableOnSessionBest) {
        Show(object, score <= sessionBest);
    }
    Write(m_score, score);
    Write(m_bestScore, best);
    Write(m_sessionBestScore, sessionBest);
    // Must stay last: it returns the score to 0 and may raise the bests, which the comparisons and
    // texts above need as they stood during the play.
    scores->UpdateScores();
}

}  // namespace QvGameplay

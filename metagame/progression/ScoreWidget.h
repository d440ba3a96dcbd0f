#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/events/Event.h"
#include "core/utils/BaseBehaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace QvGameplay {

// Shows the score manager's values by where it stands: the start and game screens show a score
// of 0 (the game screen then follows the score), the best and the run best; the game-over screen
// shows the play's score with its best and daily-best tags, then ends the play (UpdateScores).
// Numbers are written as decimal digits + m_suffix; absent texts and tags are skipped.
// Main thread.
class ScoreWidget final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(ScoreWidget, "QvGameplay.ScoreWidget")
public:
    enum class TYPE { START = 0, GAME = 1, GAMEOVER = 2 };

    ScoreWidget() = default;
    ScoreWidget(const ScoreWidget& other);
    static void Reflect(engine::TypeBuilder<ScoreWidget>& t);

    TYPE m_where = TYPE::START;
    engine::Ref<engine::Text> m_score;
    engine::Ref<engine::Text> m_bestScore;
    engine::Ref<engine::Text> m_sessionBestScore;
    std::string m_suffix;
    engine::Ref<engine::GameObject> m_bestTag;
    engine::Ref<engine::GameObject> m_dailyBestTag;
    std::vector<engine::Ref<engine::GameObject>> m_toDisableOnBest;
    std::vector<engine::Ref<engine::GameObject>> m_toDisableOnSessionBest;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ShowValues();
    void ShowGameOver();
    void Write(const engine::Ref<engine::Text>& text, int value) const;

    bool m_started = false;
    QvCore::Events::Subscription m_placementChanged;
    QvCore::Events::Subscription m_scoreChanged;
};

constexpr auto ReflectEnum(ScoreWidget::TYPE) {
    using T = ScoreWidget::TYPE;
    return std::array{engine::EnumName<T>{"START", T::START}, engine::EnumName<T>{"GAME", T::GAME},
                      engine::EnumName<T>{"GAMEOVER", T::GAMEOVER}};
}

}  // namespace QvGameplay

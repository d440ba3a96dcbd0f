/*
 * Ties one participant's score to the ranking manager: waking enters it in the manager's list, a
 * points change marks that list for sorting, and destruction takes it out. Nothing is sorted here,
 * so a position read straight after a points change still reflects the previous order.
 */
#include "metagame/rankings/RankedPlayer.h"

#include <limits>

#include "metagame/rankings/RankingManager.h"

namespace QvGameplay::Rankings {

RankedPlayer::RankedPlayer(const RankedPlayer& other)
    : BaseBehaviour(other),
      m_points(other.m_points),
      m_name(other.m_name),
      m_isPlayer(other.m_isPlayer) {}

void RankedPlayer::Reflect(engine::TypeBuilder<RankedPlayer>& t) {
    t.Field("m_points", &RankedPlayer::m_points)
        .Field("m_name", &RankedPlayer::m_name)
        .Field("m_isPlayer", &RankedPlayer::m_isPlayer);
}

void RankedPlayer::Awake() {
    if (RankingManager* manager = RankingManager::Instance()) {
        manager->RegisterElement(*this);
    }
}

void RankedPlayer::OnDestroy() {
    if (RankingManager::Exist()) {
        RankingManager::Instance()->DeregisterElement(*this);
    }
    BaseBehaviour::OnDestroy();
}

void RankedPlayer::Init(std::string name, bool isPlayer) {
    m_name = std::move(name);
    m_isPlayer = isPlayer;
    m_points = 0;
}

void RankedPlayer::AddPoints(int points) {
    int sum = 0;
    // At the maximum of 2147483647, adding 5 leaves the score there instead of wrapping to a
    // negative one that would rank last.
    if (__builtin_add_overflow(m_points, points, &sum)) {
        sum = points > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
    SetPoints(sum);
}

void RankedPlayer::SetPoints(int points) {
    m_points = points;
    RankingManager::ScoreChanged();
}

int RankedPlayer::GetPosition() const {
    return RankingManager::Exist() ? RankingManager::Instance()->PositionOf(*this) : -1;
}

}  // namespace QvGameplay::Rankings

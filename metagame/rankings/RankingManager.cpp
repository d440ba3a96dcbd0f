/*
 * Collects changes to the ranking during a frame in a single flag and settles them in LateUpdate:
 * drop dead entries, sort, then notify. Between two sorts the list keeps its old order, with
 * newcomers at the end, and positions are indexes into that list.
 */
#include "metagame/rankings/RankingManager.h"

#include <algorithm>

#include "engine/device/Culture.h"
#include "metagame/rankings/RankedPlayer.h"

namespace QvGameplay::Rankings {

QvCore::Events::Event<>& RankingManager::RankingChanged() {
    // A function-local static belongs to no manager instance, so listeners can subscribe before a
    // manager exists and stay subscribed across its replacement.
    static QvCore::Events::Event<> event;
    return event;
}

void RankingManager::RegisterElement(RankedPlayer& rankedElement) {
    if (PositionOf(rankedElement) < 0) {
        m_ranking.emplace_back(&rankedElement);
    }
    // Set for a repeated registration too, which therefore still leads to a sort and a
    // notification.
    m_scoreChanged = true;
}

void RankingManager::DeregisterElement(RankedPlayer& rankedElement) {
    std::erase_if(m_ranking, [&rankedElement](const engine::Ref<RankedPlayer>& ranked) {
        return ranked.Get() == &rankedElement;
    });
}

void RankingManager::ScoreChanged() {
    if (Exist()) {
        Instance()->m_scoreChanged = true;
    }
}

int RankingManager::PositionOf(const RankedPlayer& rankedElement) const {
    const auto found = std::find_if(m_ranking.begin(), m_ranking.end(),
                                    [&rankedElement](const engine::Ref<RankedPlayer>& ranked) {
                                        return ranked.Get() == &rankedElement;
                                    });
    return found == m_ranking.end() ? -1 : static_cast<int>(found - m_ranking.begin());
}

bool RankingManager::RanksBefore(const RankedPlayer& x, const RankedPlayer& y) {
    if (x.Points() != y.Points()) {
        return x.Points() > y.Points();
    }
    // An element must not rank before itself, as the sort requires a strict ordering.
    if (&x == &y) {
        return false;
    }
    if (x.IsPlayer() != y.IsPlayer()) {
        return x.IsPlayer();
    }
    // Greater than zero puts later names first: at equal points, "Zoe" ranks before "Adam".
    return engine::CompareCultureAware(x.Name(), y.Name()) > 0;
}

void RankingManager::LateUpdate() {
    if (!m_scoreChanged) {
        return;
    }
    // Cleared first: a listener that changes points marks the next frame's sort.
    m_scoreChanged = false;
    // The comparison dereferences both entries, so destroyed participants have to go before the
    // sort.
    std::erase_if(m_ranking, [](const engine::Ref<RankedPlayer>& ranked) { return !ranked; });
    // Stable, so participants that tie on everything keep their relative order and do not swap
    // rows between sorts.
    std::stable_sort(m_ranking.begin(), m_ranking.end(),
                     [](const engine::Ref<RankedPlayer>& x, const engine::Ref<RankedPlayer>& y) {
                         return RanksBefore(*x, *y);
                     });
    RankingChanged().Raise();
}

}  // namespace QvGameplay::Rankings

/*
 * Reuses a fixed set of rows to show the head of the ranking, refilling all of them whenever the
 * manager announces a new order. One pass fills the rows and notes whether the local player was
 * among them; that decides whether the extra row is hidden or searched for further down.
 */
#include "metagame/rankings/RealTimeRankingWidget.h"

#include "engine/object/GameObject.h"
#include "metagame/rankings/RankedPlayer.h"
#include "metagame/rankings/RankingCell.h"
#include "metagame/rankings/RankingManager.h"

namespace QvGameplay::Rankings {
namespace {

void ShowRow(RankingCell& row, bool shown) {
    row.GetGameObject()->SetActive(shown);
}

}  // namespace

RealTimeRankingWidget::RealTimeRankingWidget(const RealTimeRankingWidget& other)
    : BaseBehaviour(other), m_elements(other.m_elements), m_extraElement(other.m_extraElement) {}

void RealTimeRankingWidget::Reflect(engine::TypeBuilder<RealTimeRankingWidget>& t) {
    t.Field("m_elements", &RealTimeRankingWidget::m_elements)
        .Field("m_extraElement", &RealTimeRankingWidget::m_extraElement);
}

void RealTimeRankingWidget::Awake() {
    // The handler captures this object, so OnDestroy has to unsubscribe it before the object goes
    // away.
    m_rankingChanged = RankingManager::RankingChanged().Subscribe([this] { Fill(); });
    // The event comes only with the next sort, so the rows are filled from the current list right
    // away.
    Fill();
}

void RealTimeRankingWidget::OnDestroy() {
    RankingManager::RankingChanged().Unsubscribe(m_rankingChanged);
    BaseBehaviour::OnDestroy();
}

void RealTimeRankingWidget::Fill() {
    RankingManager* manager = RankingManager::Instance();
    if (!manager) {
        return;
    }
    const std::vector<engine::Ref<RankedPlayer>>& ranking = manager->SortedPlayers();
    bool playerShown = false;
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        RankingCell* row = m_elements[i].Get();
        // Null both past the end of the ranking and for a destroyed participant; either way the
        // row is hidden.
        const RankedPlayer* entry = i < ranking.size() ? ranking[i].Get() : nullptr;
        if (!row) {
            continue;
        }
        ShowRow(*row, entry != nullptr);
        if (entry) {
            row->Init(*entry, static_cast<int>(i));
            playerShown = playerShown || entry->IsPlayer();
        }
    }
    RankingCell* extra = m_extraElement.Get();
    if (!extra) {
        return;
    }
    if (playerShown) {
        ShowRow(*extra, false);
        return;
    }
    ShowRow(*extra, true);
    // Walks from the last place up to the first one below the rows. With 10 entries and 3 rows it
    // checks indexes 9 down to 3; counting one above the index keeps the unsigned value from
    // wrapping below zero.
    for (std::size_t i = ranking.size(); i > m_elements.size(); --i) {
        const RankedPlayer* entry = ranking[i - 1].Get();
        if (entry && entry->IsPlayer()) {
            extra->Init(*entry, static_cast<int>(i - 1));
            return;
        }
    }
}

}  // namespace QvGameplay::Rankings

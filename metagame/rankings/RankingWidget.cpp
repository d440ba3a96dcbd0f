/*
 * Creates the rows of a fixed ranking list in Start by walking the manager's order and filling a
 * copy of the template for each live participant. It subscribes to nothing, and the order it shows
 * is the one from the manager's last sort.
 */
#include "metagame/rankings/RankingWidget.h"

#include "engine/log/Log.h"
#include "engine/object/Objects.h"
#include "metagame/rankings/RankedPlayer.h"
#include "metagame/rankings/RankingCell.h"
#include "metagame/rankings/RankingManager.h"

namespace QvGameplay::Rankings {

RankingWidget::RankingWidget(const RankingWidget& other)
    : BaseBehaviour(other), m_cellModel(other.m_cellModel), m_layout(other.m_layout) {}

void RankingWidget::Reflect(engine::TypeBuilder<RankingWidget>& t) {
    t.Field("m_cellModel", &RankingWidget::m_cellModel).Field("m_layout", &RankingWidget::m_layout);
}

void RankingWidget::Start() {
    const engine::GameObject* model = m_cellModel.Get();
    engine::VerticalLayoutGroup* layout = m_layout.Get();
    // Checking the template for a RankingCell here is what lets the loop use each new row's cell
    // without a null check.
    if (!model || !layout || !model->GetComponent<RankingCell>()) {
        engine::Log::Error(
            "The ranking widget needs a row template with a RankingCell and a "
            "layout container");
        return;
    }
    // A copy, so that anything a new row triggers cannot alter the list during the loop.
    const std::vector<engine::Ref<RankedPlayer>> ranking =
        RankingManager::Instance()->SortedPlayers();
    for (std::size_t position = 0; position < ranking.size(); ++position) {
        if (const RankedPlayer* player = ranking[position].Get()) {
            engine::GameObject* row = engine::Instantiate(*model, layout->GetTransform());
            row->GetComponent<RankingCell>()->Init(*player, static_cast<int>(position));
        }
    }
}

}  // namespace QvGameplay::Rankings

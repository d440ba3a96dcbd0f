#pragma once

#include <vector>

#include "core/events/Event.h"
#include "core/utils/BaseBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace QvGameplay::Rankings {

class RankingCell;

// The top of the ranking, following every new order: row i shows the entry at position i while
// there is one; the optional extra row shows the local player when the player is ranked below
// the rows, and is hidden while one of the rows is the player's. Main thread.
class RealTimeRankingWidget final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(RealTimeRankingWidget, "QvGameplay.RealTimeRankingWidget")
public:
    RealTimeRankingWidget() = default;
    RealTimeRankingWidget(const RealTimeRankingWidget& other);
    static void Reflect(engine::TypeBuilder<RealTimeRankingWidget>& t);

    std::vector<engine::Ref<RankingCell>> m_elements;
    engine::Ref<RankingCell> m_extraElement;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Fill();

    QvCore::Events::Subscription m_rankingChanged;
};

}  // namespace QvGameplay::Rankings

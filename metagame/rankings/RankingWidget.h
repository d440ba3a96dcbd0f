#pragma once

#include "core/utils/BaseBehaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/AssetRef.h"
#include "engine/ui/LayoutGroup.h"

namespace QvGameplay::Rankings {

// The full ranking, built once on the widget's first frame: one row from the template under the
// layout container per ranked participant, in ranking order. It does not follow later changes.
// Main thread.
class RankingWidget final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(RankingWidget, "QvGameplay.RankingWidget")
public:
    RankingWidget() = default;
    RankingWidget(const RankingWidget& other);
    static void Reflect(engine::TypeBuilder<RankingWidget>& t);

    // A template holding a RankingCell.
    engine::AssetRef<engine::GameObject> m_cellModel;
    engine::Ref<engine::VerticalLayoutGroup> m_layout;

protected:
    void Start() override;
};

}  // namespace QvGameplay::Rankings

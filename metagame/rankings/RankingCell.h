#pragma once

#include <string>

#include "core/utils/BaseBehaviour.h"
#include "engine/math/Color.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace QvGameplay::Rankings {

class RankedPlayer;

// One row of a ranking view: the participant's name, points and position, tinted for the local
// player and for the winning positions. Absent texts and images are skipped. Main thread.
class RankingCell final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(RankingCell, "QvGameplay.RankingCell")
public:
    RankingCell() = default;
    RankingCell(const RankingCell& other);
    static void Reflect(engine::TypeBuilder<RankingCell>& t);

    // Shows the participant at `position`, counted from 0.
    void Init(const RankedPlayer& player, int position);

    // Localisation key of the points text; "{0}" receives the points.
    std::string m_pointsFormat = "{0}pts";
    engine::Ref<engine::Image> m_background;
    engine::Ref<engine::Image> m_icon;
    engine::Ref<engine::Text> m_nameText;
    engine::Ref<engine::Text> m_pointsText;
    engine::Ref<engine::Text> m_positionText;
    // How much smaller the name's largest automatic size gets per position.
    int m_fontSizeChangePerPosition = 0;
    bool m_colorLocalPlayerDifferent = false;
    engine::Color m_otherBackgroundColor = engine::Color::Black;
    engine::Color m_playeBackgroundrColor = engine::Color::Gray;
    engine::Color m_otherTextColor = engine::Color::Black;
    engine::Color m_playerTextColor = engine::Color::Gray;
    bool m_colorWinningPositions = true;
    engine::Color m_firstColor = engine::Color::Yellow;
    engine::Color m_secondColor = engine::Color::Gray;
    engine::Color m_thirdColor = engine::Color::Magenta;
    engine::Color m_normalColor = engine::Color::Black;

private:
    const engine::Color& IconColorAt(int position) const;
};

}  // namespace QvGameplay::Rankings

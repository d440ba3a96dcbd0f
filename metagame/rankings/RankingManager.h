#pragma once

#include <limits>
#include <vector>

#include "core/events/Event.h"
#include "core/utils/MonoSingleton.h"
#include "engine/object/Ref.h"

namespace QvGameplay::Rankings {

class RankedPlayer;

// Keeps the ranked participants in ranking order: more points first; on equal points the local
// player first, then names in descending culture-aware order. However many points change in a
// frame, the list is sorted and RankingChanged raised once, after every other late update of
// that frame. Main thread.
class RankingManager final : public QvCore::Utils::MonoSingleton<RankingManager> {
    ENGINE_COMPONENT(RankingManager, "QvGameplay.RankingManager")
public:
    // Adds the participant once and marks a change; a second registration is ignored.
    void RegisterElement(RankedPlayer& rankedElement);
    // Removes it without marking a change; an unknown one changes nothing.
    void DeregisterElement(RankedPlayer& rankedElement);
    // Marks the order as needing a sort at the end of this frame.
    static void ScoreChanged();

    // In ranking order as of the last sort (new participants at the end until then).
    const std::vector<engine::Ref<RankedPlayer>>& SortedPlayers() const { return m_ranking; }
    // The participant's index in SortedPlayers, -1 when it is not there.
    int PositionOf(const RankedPlayer& rankedElement) const;
    void Clear() { m_ranking.clear(); }

    static QvCore::Events::Event<>& RankingChanged();

    // Whether x ranks before y.
    static bool RanksBefore(const RankedPlayer& x, const RankedPlayer& y);

protected:
    int GetExecutionOrder() const override { return std::numeric_limits<int>::max(); }
    void LateUpdate() override;

private:
    std::vector<engine::Ref<RankedPlayer>> m_ranking;
    bool m_scoreChanged = false;
};

}  // namespace QvGameplay::Rankings

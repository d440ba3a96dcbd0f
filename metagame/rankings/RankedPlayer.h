#pragma once

#include <string>

#include "core/utils/BaseBehaviour.h"
#include "engine/reflect/TypeBuilder.h"

namespace QvGameplay::Rankings {

// A participant of one play (the local player or an opponent) with a name and points, ranked by
// the ranking manager from its wake to its destruction. Main thread.
class RankedPlayer final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(RankedPlayer, "QvGameplay.RankedPlayer")
public:
    RankedPlayer() = default;
    RankedPlayer(const RankedPlayer& other);
    static void Reflect(engine::TypeBuilder<RankedPlayer>& t);

    const std::string& Name() const { return m_name; }
    const std::string& GetName() const { return m_name; }
    int Points() const { return m_points; }
    bool IsPlayer() const { return m_isPlayer; }

    // Sets the name and the flag; the points start again from 0.
    void Init(std::string name, bool isPlayer);
    void ChangeName(std::string name) { m_name = std::move(name); }
    // Both change the order at the end of the frame (AddPoints saturates at the int limits).
    void AddPoints(int points);
    void SetPoints(int points);
    // Points 0, leaving the order as it is until the next change.
    void Reset() { m_points = 0; }
    // The index in the ranking order, 0 first; -1 while not ranked.
    int GetPosition() const;

    int m_points = 0;
    std::string m_name;
    bool m_isPlayer = false;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace QvGameplay::Rankings

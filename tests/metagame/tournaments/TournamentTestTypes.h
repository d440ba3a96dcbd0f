/*
 * Supplies the game-side types that the tournament kit expects a game to write, for use in tests.
 * The manager builds a field of racers when the kit asks for one, drawing names from the shared
 * name cursor and badges from its own base class, and saves it as a list. Reflection lets that
 * list be written out and read back as the same type.
 */
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "metagame/tournaments/ITournamentResultsArea.h"
#include "metagame/tournaments/RandomAINameManager.h"
#include "metagame/tournaments/TournamentCompetitorBase.h"
#include "metagame/tournaments/TournamentManagerBase.h"

namespace tournament_test {

using QvGameplay::Tournaments::RandomAINameManager;
using QvGameplay::Tournaments::TournamentCompetitorBase;
using QvGameplay::Tournaments::TournamentManagerBase;

// A game's competitor: a racer with a starting grid slot.
struct Racer : TournamentCompetitorBase {
    Racer() = default;
    Racer(std::string name, int badge, int slot)
        : TournamentCompetitorBase(std::move(name), badge), m_gridSlot(slot) {}
    int m_gridSlot = 0;
    // The saved form consists of the base type's fields plus the slot. The string is the key in
    // the save data, so tests that write such an entry by hand must spell it the same way.
    static void Reflect(engine::TypeBuilder<Racer>& t) {
        t.Base<TournamentCompetitorBase>().Field("m_gridSlot", &Racer::m_gridSlot);
    }
};

// A game's manager: its fields are racers on numbered slots.
class RaceTournamentManager final : public TournamentManagerBase {
    ENGINE_COMPONENT(RaceTournamentManager, "Tests.RaceTournamentManager")
public:
    RaceTournamentManager() = default;
    static void Reflect(engine::TypeBuilder<RaceTournamentManager>& t) {
        t.Base<TournamentManagerBase>();
    }

    // The clamp lets a count from the settings be used as it comes: -5 gives no iterations and
    // saves an empty field, and an oversized count stops at MAX_COMPETITORS.
    void SetupCompetitors(int competitorCount) override {
        std::vector<Racer> field;
        for (int i = 0; i < std::clamp(competitorCount, 0, MAX_COMPETITORS); ++i) {
            field.emplace_back(RandomAINameManager::GetRandomName(), GetRandomTournamentBadgeID(),
                               i + 1);
        }
        SaveCompetitors(field);
    }
};

// A results area: counts what the game hands it.
class RaceResultsArea final : public engine::Behaviour,
                              public QvGameplay::Tournaments::ITournamentResultsArea<Racer> {
    ENGINE_COMPONENT(RaceResultsArea, "Tests.RaceResultsArea")
public:
    void HandleNonPlayerObjects(std::vector<Racer> objects) override {
        others += static_cast<int>(objects.size());
    }
    // Counts the calls, whereas the method above counts the racers handed over in each call.
    void HandlePlayerObject(Racer) override { ++players; }
    int others = 0;
    int players = 0;
};

inline RaceTournamentManager* MakeRaceManager() {
    return engine::GameObject::Create("Tournaments")->AddComponent<RaceTournamentManager>();
}

}  // namespace tournament_test

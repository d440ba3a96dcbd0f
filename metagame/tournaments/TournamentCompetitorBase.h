#pragma once

#include <string>
#include <utility>

#include "engine/reflect/TypeBuilder.h"

namespace QvGameplay::Tournaments {

// One generated competitor of a tournament, saved with the field. Games may derive richer
// competitor types (their Reflect starts with Base<TournamentCompetitorBase>()).
class TournamentCompetitorBase {
public:
    TournamentCompetitorBase() = default;
    TournamentCompetitorBase(std::string competitorName, int tournamentBadgeID)
        : m_competitorName(std::move(competitorName)), m_tournamentBadgeID(tournamentBadgeID) {}
    virtual ~TournamentCompetitorBase() = default;
    TournamentCompetitorBase(const TournamentCompetitorBase&) = default;
    TournamentCompetitorBase& operator=(const TournamentCompetitorBase&) = default;

    const std::string& GetName() const { return m_competitorName; }
    // An index into the manager's badge pictures, -1 for none.
    int GetBadgeID() const { return m_tournamentBadgeID; }

    static void Reflect(engine::TypeBuilder<TournamentCompetitorBase>& t) {
        t.Field("m_competitorName", &TournamentCompetitorBase::m_competitorName)
            .Field("m_tournamentBadgeID", &TournamentCompetitorBase::m_tournamentBadgeID);
    }

    std::string m_competitorName;
    int m_tournamentBadgeID = -1;
};

}  // namespace QvGameplay::Tournaments

/*
 * Drives a tournament manager through whole program runs and checks what it keeps in the save
 * data. The test holds the remote settings in one field, which the manager reads through a
 * settings source; booting creates the engine, then the manager, which copies those settings.
 * Starting a tournament writes its title, round and field of competitors to the tournament bucket,
 * and each completed-round check moves that state on. A quit followed by a boot shows what
 * survives, so the manager pointer has to be fetched again after each boot.
 */
#include <gmock/gmock.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/events/GameSettingsEvents.h"
#include "core/facade/Vorlane.h"
#include "engine/log/Log.h"
#include "metagame/support/ProgramRuns.h"
#include "metagame/tournaments/TournamentTestTypes.h"

namespace {

using QvGameplay::Tournaments::Tournament;
using QvGameplay::Tournaments::TournamentSettings;
using tournament_test::Racer;
using tournament_test::RaceTournamentManager;
using Keys = BucketTournaments;

// Each cup lists its ID, the eliminations per round, the field size and the number of rounds.
// "cup-a" thus has 8 racers, loses 2 a round and ends with round 3. The reset index is where play
// continues after the last cup.
TournamentSettings ThreeCups(int resetIndex = 1) {
    return {true, resetIndex, {{"cup-a", 2, 8, 3}, {"cup-b", 1, 6, 2}, {"cup-c", 1, 4, 1}}};
}

// Boots over one data folder with the remote tournament settings the test serves.
class TournamentManagerTest : public metagame_test::ProgramRunsTest {
protected:
    // The source reads the served settings when it is called, not when it is installed, so a test
    // can change them between boots or before an update event. Resetting the names makes the first
    // field start at the first name.
    TournamentManagerTest() {
        RandomAINameManager::Reset();
        TournamentManagerBase::SetSettingsSource(
            [this]() -> std::optional<TournamentSettings> { return served; });
    }
    // The source is static and captures this fixture, so it must be cleared before the fixture
    // goes away. This runs ahead of the base destructor, which may still have an engine to end.
    ~TournamentManagerTest() override { TournamentManagerBase::SetSettingsSource({}); }

    using RandomAINameManager = QvGameplay::Tournaments::RandomAINameManager;
    using TournamentManagerBase = QvGameplay::Tournaments::TournamentManagerBase;

    RaceTournamentManager* BootWithManager() {
        Boot();
        return tournament_test::MakeRaceManager();
    }
    static std::vector<std::string> Names(const std::vector<Racer>& field) {
        std::vector<std::string> names;
        for (const Racer& racer : field) {
            names.push_back(racer.GetName());
        }
        return names;
    }
    // Wins every round of the current tournament, starting the next one.
    static void WinTournament(RaceTournamentManager& manager) {
        // The last round's check returns true and ends the loop; a two-round cup takes one false
        // and one true.
        while (!manager.CheckTournamentComplete<Racer>(false, true, true)) {
        }
    }

    std::optional<TournamentSettings> served = ThreeCups();
};

TEST_F(TournamentManagerTest, ATournamentRunsRoundByRoundAcrossARestart) {
    m_buckets.withTournaments = true;
    RaceTournamentManager* manager = BootWithManager();
    EXPECT_EQ(TournamentManagerBase::Instance(), manager);
    EXPECT_TRUE(manager->IsActive());
    EXPECT_FALSE(manager->HasActiveTournament());
    manager->PopulateNewTournamentData(true);

    EXPECT_EQ(Vorlane::GetString(Keys::CURRENT_TOURNAMENT_TITLE), "cup-a");
    EXPECT_EQ(manager->GetCurrentTournamentClientID(), "cup-a");
    EXPECT_EQ(manager->GetFinalRound(), 3);
    EXPECT_EQ(manager->GetEliminationAmount(), 2);
    std::vector<Racer> field = manager->GetCompetitorData<Racer>();
    ASSERT_EQ(field.size(), 8u);
    // The fixture reset the name cursor, so slot 1 holds the first name of the list. The slots
    // count from 1, which puts 8 on the last racer.
    EXPECT_EQ(field[0].GetName(), RandomAINameManager::GetNames()[0]);
    EXPECT_EQ(field[7].m_gridSlot, 8);
    EXPECT_TRUE(manager->HasActiveTournament());
    EXPECT_FALSE(manager->CheckTournamentComplete<Racer>(false, true, true));
    EXPECT_EQ(manager->GetCurrentRound(), 2);
    Quit();

    manager = BootWithManager();
    // The round and the names come from the save written by the quit: the new manager has not been
    // asked to start anything.
    EXPECT_EQ(manager->GetCurrentRound(), 2);
    EXPECT_EQ(Names(manager->GetCompetitorData<Racer>()), Names(field));
    // A failed round: a new field of the same size, the same round.
    EXPECT_FALSE(manager->CheckTournamentComplete<Racer>(true, true, true));
    const std::vector<Racer> renamed = manager->GetCompetitorData<Racer>();
    EXPECT_EQ(renamed.size(), 8u);
    // Booting does not reset the name cursor, so the replacement field draws names further down
    // the list than the first one did.
    EXPECT_NE(Names(renamed), Names(field));
    EXPECT_EQ(manager->GetCurrentRound(), 2);

    // The game eliminates two; one not in the field changes nothing.
    manager->RemoveCompetitor<Racer>(renamed[3]);
    manager->RemoveCompetitor<Racer>(renamed[5]);
    manager->RemoveCompetitor<Racer>(Racer("Nobody", -1, 1));
    EXPECT_EQ(manager->GetCompetitorData<Racer>().size(), 6u);

    // Winning round 2 only leads into the final round; it is the next check, made in round 3, that
    // reports the tournament as complete.
    EXPECT_FALSE(manager->CheckTournamentComplete<Racer>(false, true, true));
    EXPECT_EQ(manager->GetCurrentRound(), 3);
    EXPECT_TRUE(manager->IsFinalRound());
    EXPECT_TRUE(manager->CheckTournamentComplete<Racer>(false, true, true));
    Quit();

    // Won tournament 0; tournament 1 started at once. Reset index 1: then 2, then 1 again.
    manager = BootWithManager();
    // The default of -1 tells "nothing beaten yet" apart from having beaten the tournament at
    // index 0.
    EXPECT_EQ(Vorlane::GetInt(Keys::HIGHEST_BEATEN_TOURNAMENT_INDEX, -1), 0);
    EXPECT_EQ(Vorlane::GetInt(Keys::CURRENT_TOURNAMENT_INDEX), 1);
    EXPECT_EQ(manager->GetCurrentTournamentClientID(), "cup-b");
    EXPECT_EQ(manager->GetCurrentRound(), 1);
    EXPECT_EQ(manager->GetCompetitorData<Racer>().size(), 6u);
    std::vector<int> indices;
    // The first pass wins index 1 and moves to 2. The second wins index 2, the last in the list,
    // and goes back to the reset index 1 instead of 0.
    for (int i = 0; i < 2; ++i) {
        WinTournament(*manager);
        indices.push_back(Vorlane::GetInt(Keys::CURRENT_TOURNAMENT_INDEX));
    }
    EXPECT_THAT(indices, ::testing::ElementsAre(2, 1));
    EXPECT_EQ(Vorlane::GetInt(Keys::HIGHEST_BEATEN_TOURNAMENT_INDEX, -1), 2);

    // Winning tournament 0 again leaves the highest at 2.
    Vorlane::SetInt(Keys::CURRENT_TOURNAMENT_INDEX, 0);
    // The forced start makes the index just written take effect, replacing the "cup-b" tournament
    // already under way. Winning it moves the index to 1 as usual, but the highest beaten index
    // only goes up.
    manager->PopulateNewTournamentData(true);
    WinTournament(*manager);
    Quit();
    BootWithManager();
    EXPECT_EQ(Vorlane::GetInt(Keys::HIGHEST_BEATEN_TOURNAMENT_INDEX, -1), 2);
    EXPECT_EQ(Vorlane::GetInt(Keys::CURRENT_TOURNAMENT_INDEX), 1);
}

// With no bucket to hold them, the values written are lost and reads fall back to defaults. The
// round then already counts as the final one, so the check reports completion on each pass,
// however often it is repeated. The ID is still "cup-a" because it comes from the settings at
// index 0.
TEST_F(TournamentManagerTest, WithoutTheBucketNothingOfATournamentIsKept) {
    RaceTournamentManager* manager = BootWithManager();
    manager->PopulateNewTournamentData(true);
    for (int round = 0; round < 3; ++round) {
        EXPECT_TRUE(manager->IsFinalRound());
        EXPECT_FALSE(manager->HasActiveTournament());
        EXPECT_TRUE(manager->GetCompetitorData<Racer>().empty());
        EXPECT_TRUE(manager->CheckTournamentComplete<Racer>(false, true, true));
    }
    EXPECT_EQ(Vorlane::GetInt(Keys::HIGHEST_BEATEN_TOURNAMENT_INDEX, -1), -1);
    EXPECT_EQ(manager->GetCurrentTournamentClientID(), "cup-a");
}

TEST_F(TournamentManagerTest, HostileSettingsNeitherCrashNorLoop) {
    m_buckets.withTournaments = true;
    struct Row {
        const char* what;
        TournamentSettings settings;
        int loopIndex;
        int finalRound;
        int eliminations;
        std::size_t field;
    };
    // A reset index outside the list is pulled to the nearest valid one: 9 with two entries
    // becomes 1, and -4 becomes 0. Negative eliminations become 0, zero rounds become one, and the
    // field size is held between 0 and 1000.
    const Row rows[] = {
        {"reset index past the list", {true, 9, {{"a", 1, 3, 2}, {"b", 1, 3, 2}}}, 1, 2, 1, 3},
        {"negative reset index", {true, -4, {{"a", 1, 3, 2}}}, 0, 2, 1, 3},
        {"no rounds, negative eliminations", {true, 0, {{"a", -3, 2, 0}}}, 0, 1, 0, 2},
        {"a huge field", {true, 0, {{"a", 1, 5000, 1}}}, 0, 1, 1, 1000},
        {"a negative field", {true, 0, {{"a", 1, -5, 1}}}, 0, 1, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        served = row.settings;
        RaceTournamentManager* manager = BootWithManager();
        EXPECT_EQ(manager->GetLoopIndex(), row.loopIndex);
        Vorlane::SetInt(Keys::CURRENT_TOURNAMENT_INDEX, 7);  // a saved index past the list
        manager->PopulateNewTournamentData(true);
        EXPECT_EQ(Vorlane::GetInt(Keys::CURRENT_TOURNAMENT_INDEX), row.loopIndex);
        EXPECT_EQ(manager->GetFinalRound(), row.finalRound);
        EXPECT_EQ(manager->GetEliminationAmount(), row.eliminations);
        EXPECT_EQ(manager->GetCompetitorData<Racer>().size(), row.field);
        int rounds = 0;
        // The limit of 10 turns a tournament that never completes into a failed expectation
        // instead of a hang. With a final round of 2 the check is false once and then true, so one
        // round is counted.
        while (!manager->CheckTournamentComplete<Racer>(false, true, false) && rounds < 10) {
            ++rounds;
        }
        EXPECT_EQ(rounds, row.finalRound - 1);
        // Ends the run without the quit sequence that writes the save data, as the next row boots
        // over the same folder.
        End();
    }
}

// Even a forced start is refused when the list is empty or the kit is switched off. The ID is
// looked up in the copied list regardless of the active flag, so the inactive kit still answers
// "a".
TEST_F(TournamentManagerTest, AnInactiveKitOrAnEmptyListStartsNothing) {
    m_buckets.withTournaments = true;
    for (const TournamentSettings& settings :
         {TournamentSettings{true, 3, {}}, TournamentSettings{false, 0, {{"a", 1, 3, 2}}}}) {
        served = settings;
        RaceTournamentManager* manager = BootWithManager();
        manager->PopulateNewTournamentData(true);
        EXPECT_FALSE(manager->HasActiveTournament());
        EXPECT_EQ(Vorlane::GetString(Keys::CURRENT_TOURNAMENT_TITLE), "");
        EXPECT_TRUE(manager->CheckTournamentComplete<Racer>(false, true, true));
        EXPECT_EQ(manager->GetCurrentTournamentClientID(), settings.tournaments.empty() ? "" : "a");
        End();
    }
}

TEST_F(TournamentManagerTest, SettingsAreCopiedAtWakeAndAtEverySettingsUpdate) {
    m_buckets.withTournaments = true;
    served.reset();
    RaceTournamentManager* manager = BootWithManager();
    EXPECT_FALSE(manager->IsActive());
    manager->PopulateNewTournamentData(true);
    EXPECT_FALSE(manager->HasActiveTournament());

    served = ThreeCups(2);
    // The running manager listens for this event and takes the new settings without another boot.
    QvGameSettings::GameSettingsEvents::GameSettingsUpdated().Raise();
    EXPECT_TRUE(manager->IsActive());
    EXPECT_EQ(manager->GetTournaments().size(), 3u);
    EXPECT_EQ(manager->GetLoopIndex(), 2);
    // An update without the group keeps the copies.
    served.reset();
    QvGameSettings::GameSettingsEvents::GameSettingsUpdated().Raise();
    EXPECT_TRUE(manager->IsActive());
    manager->PopulateNewTournamentData(false);  // round 1 of final 1: a new tournament may start
    EXPECT_TRUE(manager->HasActiveTournament());
    // Not in the final round: only a forced start replaces the tournament.
    manager->PopulateNewTournamentData(false);
    EXPECT_EQ(manager->GetFinalRound(), 3);
    // Moves to round 2 of 3. The unforced start that follows leaves that round alone, while the
    // forced one begins again at round 1.
    manager->CheckTournamentComplete<Racer>(false, false, false);
    manager->PopulateNewTournamentData(false);
    EXPECT_EQ(manager->GetCurrentRound(), 2);
    manager->PopulateNewTournamentData(true);
    EXPECT_EQ(manager->GetCurrentRound(), 1);
}

TEST_F(TournamentManagerTest, BadgesAndAFieldThatDoesNotReadAsTheGamesType) {
    m_buckets.withTournaments = true;
    RaceTournamentManager* manager = BootWithManager();
    manager->PopulateNewTournamentData(true);
    for (const Racer& racer : manager->GetCompetitorData<Racer>()) {
        EXPECT_EQ(racer.GetBadgeID(), -1);  // no badge pictures
    }
    EXPECT_EQ(manager->GetPlayersCurrentBadge(), nullptr);

    const auto texture = std::make_shared<engine::UiTexture>(2, 2);
    manager->m_tournamentBadges = {engine::UiSprite::FromTexture(texture, "gold"),
                                   engine::UiSprite::FromTexture(texture, "silver"),
                                   engine::UiSprite::FromTexture(texture, "bronze")};
    // At 0 none of the draws may come back as -1, and at 0.5 about half do, so the value acts as
    // the share of racers left without a badge. Sixty draws are ample for all three IDs to turn
    // up.
    manager->m_competitorBadgePercentage = 0.0f;
    std::set<int> badges;
    for (int i = 0; i < 60; ++i) {
        badges.insert(manager->GetRandomTournamentBadgeID());
    }
    EXPECT_EQ(badges, (std::set<int>{0, 1, 2}));
    manager->m_competitorBadgePercentage = 0.5f;
    int none = 0;
    for (int i = 0; i < 400; ++i) {
        none += manager->GetRandomTournamentBadgeID() == -1 ? 1 : 0;
    }
    // With an even chance, 400 draws average 200 with a standard deviation of 10, so these bounds
    // lie about six deviations out and a chance failure is very unlikely.
    EXPECT_GT(none, 140);
    EXPECT_LT(none, 260);
    EXPECT_EQ(manager->GetTournamentBadgeSprite(-1), nullptr);
    EXPECT_EQ(manager->GetTournamentBadgeSprite(3), nullptr);
    EXPECT_EQ(manager->GetCurrentTournamentSprite()->name, "gold");
    // The current sprite follows the tournament index, while the player's badge follows the
    // highest beaten one. Winning index 0 therefore earns gold and moves the current sprite on to
    // silver.
    WinTournament(*manager);
    EXPECT_EQ(manager->GetPlayersCurrentBadge()->name, "gold");
    EXPECT_EQ(manager->GetCurrentTournamentSprite()->name, "silver");

    // The saved field as another game's type would have written it.
    Vorlane::SetList<engine::JsonTree>(
        Keys::CURRENT_TOURNAMENT_COMPETITORS,
        {engine::JsonTree{{"m_competitorName", "Ivo"}, {"m_gridSlot", "pole"}}});
    engine::ScopedLogCapture log;
    EXPECT_TRUE(manager->GetCompetitorData<Racer>().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "do not read as the game's competitor type"));
    EXPECT_EQ(
        manager->GetCompetitorData<QvGameplay::Tournaments::TournamentCompetitorBase>().size(), 1u);
}

}  // namespace

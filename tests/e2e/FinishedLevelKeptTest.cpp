#include <csignal>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "PlaySupport.h"
#include "game/levelcomplete/LevelCompleteScreen.h"
#include "game/screens/ScreenManager.h"
#include "support/GameSession.h"
#include "support/LevelPlayer.h"
#include "support/TempFolder.h"

namespace {

using testing_support::GameSession;
using testing_support::LevelOutcome;
using testing_support::LevelPlayer;

// The second level (index 1) pays the base earnings and one step of the modifier.
constexpr std::int64_t kSecondLevelCoins = 150;
constexpr int kPaymentFrames = 10;
constexpr double kReadResultsSeconds = 1.0;  // the page comes in before its button is pressed

// Boots a session on the second level and plays it to its level-complete page.
bool PlayToLevelComplete(GameSession& session, std::string& failure) {
    if (!session.BootThroughSplash(10.0, 1)) {
        failure = "the splash did not hand over to the main scene";
        return false;
    }
    LevelPlayer player(session.Player());
    if (!player.WaitForPlay()) {
        failure = player.LastFailure();
        return false;
    }
    const LevelOutcome outcome = player.PlayLevel();
    failure = outcome.failure;
    return outcome.completed;
}

// A later start on the same device: where it goes on, and with how many coins.
void ExpectThirdLevelWithItsCoins(const testing_support::TempFolder& device) {
    GameSession again(device.Path());
    ASSERT_TRUE(again.BootThroughSplash());
    LevelPlayer player(again.Player());
    ASSERT_TRUE(player.WaitForPlay()) << player.LastFailure();
    EXPECT_EQ(e2e::CurrentLevel(), 2);
    EXPECT_EQ(e2e::Coins(), std::optional<std::int64_t>(kSecondLevelCoins));
}

class FinishedLevelKeptTest : public ::testing::Test {
protected:
    testing_support::TempFolder m_device;
};

TEST_F(FinishedLevelKeptTest, QuittingOnTheLevelCompletePagePaysTheLevelFirst) {
    {
        GameSession session(m_device.Path());
        std::string failure;
        ASSERT_TRUE(PlayToLevelComplete(session, failure)) << failure;
        EXPECT_EQ(e2e::Coins(), std::optional<std::int64_t>(0)) << "no choice made on the page";
        session.Close();
    }
    ExpectThirdLevelWithItsCoins(m_device);
}

TEST_F(FinishedLevelKeptTest, AKillAfterThePaymentLosesNothing) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The game dies without a pause or a quit, right after the coins are paid.
        GameSession session(m_device.Path());
        std::string failure;
        if (!PlayToLevelComplete(session, failure)) {
            _exit(2);
        }
        session.Player().Wait(kReadResultsSeconds);
        if (!session.Player().TapButton("NextButton", "LevelCompleteScreen")) {
            _exit(2);
        }
        const bool paid = session.Player().RunUntil(
            [] {
                const auto* page = dynamic_cast<const LevelCompleteScreen*>(
                    QvUserInterface::ScreenManager::Instance()->GetCurrentScreen());
                return page && page->IsPaid();
            },
            kPaymentFrames);
        if (!paid) {
            _exit(3);
        }
        kill(getpid(), SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the played session did not reach the payment (exit "
        << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << ")";
    ExpectThirdLevelWithItsCoins(m_device);
}

}  // namespace

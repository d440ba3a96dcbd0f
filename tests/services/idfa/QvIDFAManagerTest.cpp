/*
 * Checks that the consent manager reports completion at once when it starts and when a prompt is
 * requested, and that it derives its answers from the save values and the device's settings.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/events/CoreEvents.h"
#include "services/gdpr/GDPRTestSupport.h"
#include "services/idfa/QvIDFAManager.h"

namespace gdpr_test {
namespace {

using QvCore::IDFA::QvIDFAManager;

class QvIDFAManagerTest : public GDPRTest {};

TEST_F(QvIDFAManagerTest, StartingAndEveryPromptFinishAtOnce) {
    int completed = 0;
    // Subscribed before the manager is created, because the event is raised during
    // CreateForStartup and a later listener would miss it.
    QvCore::Events::ScopedSubscription heardCompleted(
        QvCore::Events::CoreEvents::OnIDFACompleted(),
        QvCore::Events::CoreEvents::OnIDFACompleted().Subscribe([&completed] { ++completed; }));
    const auto prompts = QvIDFAManager::CreateForStartup(nullptr, device);
    EXPECT_EQ(completed, 1);
    int finished = 0;
    const auto finish = [&finished] { ++finished; };
    prompts->TryShowIDFAPopUp(finish);
    prompts->TryShowSoftIDFAPopUp(finish);
    prompts->TryShowHardIDFAPopUp(finish);
    prompts->TryShowUsingTimeDelay(finish);
    EXPECT_EQ(finished, 4);
}

TEST_F(QvIDFAManagerTest, AnsweredOnlyWhereTheDeviceOffersThePrompt) {
    struct Case {
        bool hardPrompt;
        std::optional<bool> savedAnswered;
        std::optional<bool> savedAccepted;
        bool answered;
        bool rejected;
    };
    // Answered needs both the device's prompt and a saved true; rejected also needs acceptance
    // saved as false. So the first row ignores its saved answers for want of a prompt, the third
    // treats a missing acceptance as no rejection, and the last is not rejected because nothing
    // was answered.
    const Case cases[] = {
        {false, true, false, false, false},      {true, std::nullopt, std::nullopt, false, false},
        {true, true, std::nullopt, true, false}, {true, true, true, true, false},
        {true, true, false, true, true},         {true, false, false, false, false},
    };
    // One manager serves all the cases, so it has to read the save values and the setting afresh
    // on each question.
    const auto prompts = QvIDFAManager::CreateForStartup(nullptr, device);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hardPrompt << c.savedAnswered.value_or(false)
                                        << c.savedAccepted.value_or(true));
        saveData->values.clear();
        // An empty optional leaves the key out altogether, which is a different case from saving
        // false.
        if (c.savedAnswered) {
            saveData->values[QvIDFAManager::SAVE_HARD_ANSWERED] = *c.savedAnswered;
        }
        if (c.savedAccepted) {
            saveData->values[QvIDFAManager::SAVE_HARD_ACCEPTED] = *c.savedAccepted;
        }
        device->settings.hardPrompt = c.hardPrompt;
        EXPECT_EQ(prompts->IsIDFAAnswered(), c.answered);
        EXPECT_EQ(prompts->IsIDFARejected(), c.rejected);
    }
}

}  // namespace
}  // namespace gdpr_test

/*
 * Checks how often the trigger reports a reward ad offer for each pairing of its two flags. Each
 * case builds a fresh object, but they all share one recording analytics service.
 */
#include <memory>

#include <gtest/gtest.h>

#include "core/CoreTest.h"
#include "core/facade/Umbrella.h"
#include "services/ads/RewardAdOfferedTrigger.h"
#include "services/audio/AudioServiceTest.h"

namespace ads_test {
namespace {

using RewardAdOfferedTriggerTest = core_test::CoreTest;

TEST_F(RewardAdOfferedTriggerTest, CountsAnOfferAtTheFirstFrameOrAtEachEnableAsSet) {
    struct Case {
        bool onStart;
        bool onEnable;
        int afterFirstFrame;
        int afterReenable;
    };
    // Start counts once per object and enable counts each time. With both on, the first frame
    // gives 1 + 1 = 2, and enabling again adds only one, for 3.
    const Case cases[] = {
        {false, false, 0, 0}, {true, false, 1, 1}, {false, true, 1, 2}, {true, true, 2, 3}};
    auto analytics = std::make_shared<audio_service_test::RecordingAnalytics>();
    QvCore::Umbrella::InitialiseAnalyticsUmbrella(analytics);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.onStart << ", enable " << c.onEnable);
        // The recorder lives across the cases, so its count has to start from zero each time.
        analytics->rewardAdOffers = 0;
        engine::GameObject* object = engine::GameObject::Create("Offer");
        // Switched off before the component is added, so that the first enable happens only after
        // both flags are set.
        object->SetActive(false);
        auto* trigger = object->AddComponent<QvAds::RewardAdOfferedTrigger>();
        trigger->m_triggerOnStart = c.onStart;
        trigger->m_triggerOnEnable = c.onEnable;
        object->SetActive(true);
        Frames(1);
        EXPECT_EQ(analytics->rewardAdOffers, c.afterFirstFrame);
        object->SetActive(false);
        object->SetActive(true);
        Frames(1);
        EXPECT_EQ(analytics->rewardAdOffers, c.afterReenable);
        engine::Destroy(object);
    }
}

}  // namespace
}  // namespace ads_test

/*
 * Follows a loading overlay through its whole life: opaque from the moment it is switched on,
 * blank until its first frame, then showing the loading text, and destroyed after the
 * level-generated event. A stub text manager answers the text lookup, so the expected string
 * depends on no language file.
 */
#include "game/screens/FakeSplashScreen.h"

#include <memory>

#include <gtest/gtest.h>

#include "core/facade/Umbrella.h"
#include "core/services/PlayerServices.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/events/GameplayEvents.h"
#include "support/EngineTest.h"

namespace {

class LoadingTexts final : public QvCore::Services::ITextManager {
public:
    std::string Get(const std::string& key) override {
        return key == FakeSplashScreen::LOADING_TEXT_KEY ? "Loading..." : "-KEY NOT FOUND-";
    }
    void SetCurrentLanguage(const std::string&) override {}
};

class FakeSplashScreenTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        QvCore::Umbrella::InitialiseLocalisationUmbrella(std::make_shared<LoadingTexts>());
        overlay = engine::GameObject::Create("FakeSplashScreen");
        // The object stays inactive while it is put together, so the splash first becomes active
        // with its text and canvas group already assigned.
        overlay->SetActive(false);
        text = overlay->AddComponent<engine::Text>();
        group = overlay->AddComponent<engine::CanvasGroup>();
        // Starting at 0 means the alpha of 1 read by the test cannot be left over from the setup.
        group->SetAlpha(0.0f);
        FakeSplashScreen* splash = overlay->AddComponent<FakeSplashScreen>();
        splash->m_text = text;
        splash->m_canvasGroup = group;
        overlay->SetActive(true);
    }

    void TearDown() override {
        EngineTest::TearDown();
        QvCore::Umbrella::Reset();
    }

    engine::GameObject* overlay = nullptr;
    engine::Text* text = nullptr;
    engine::CanvasGroup* group = nullptr;
};

TEST_F(FakeSplashScreenTest,
       CoversAtOnceReadsLoadingFromItsFirstFrameAndGoesWhenTheLevelIsGenerated) {
    EXPECT_FLOAT_EQ(group->GetAlpha(), 1.0f) << "opaque from its creation";
    EXPECT_EQ(text->GetText(), "");
    Frames(1);
    EXPECT_EQ(text->GetText(), "Loading...");

    // The Ref turns false once the object is destroyed, which the raw overlay pointer could not
    // show.
    const engine::Ref<engine::GameObject> alive(overlay);
    GameplayEvents::SendLevelGeneratedEvent();
    Frames(1);
    EXPECT_FALSE(alive) << "the overlay's object is gone";
    GameplayEvents::SendLevelGeneratedEvent();  // the destroyed overlay no longer listens
}

}  // namespace

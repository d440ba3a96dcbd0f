/*
 * Checks that at most one pop-up is the current one, and that it is forgotten however it ends:
 * replaced, closed or destroyed. Closing takes effect at once for Current, while the object itself
 * goes away with the next frame.
 */
#include <gtest/gtest.h>

#include "core/CoreTest.h"
#include "engine/object/Objects.h"
#include "services/ads/ClearInterstitialPopUp.h"

namespace ads_test {
namespace {

using QvAds::ClearInterstitialPopUp;

class ClearInterstitialPopUpTest : public core_test::CoreTest {
protected:
    static ClearInterstitialPopUp* Open() {
        return engine::GameObject::Create("Clear")->AddComponent<ClearInterstitialPopUp>();
    }
};

TEST_F(ClearInterstitialPopUpTest, ASecondOneClosesTheFirst) {
    // A Ref turns false once its object is destroyed, so it can be tested after the frame, when a
    // raw pointer would dangle.
    engine::Ref<ClearInterstitialPopUp> first = Open();
    EXPECT_EQ(ClearInterstitialPopUp::Current(), first.Get());
    engine::Ref<ClearInterstitialPopUp> second = Open();
    EXPECT_EQ(ClearInterstitialPopUp::Current(), second.Get());
    EXPECT_TRUE(first->IsClosing());
    EXPECT_FALSE(second->IsClosing());
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(ClearInterstitialPopUp::Current(), second.Get()) << "the old one's end keeps it";

    ClearInterstitialPopUp::ClosePopUp();
    EXPECT_EQ(ClearInterstitialPopUp::Current(), nullptr);
    Frames(1);
    EXPECT_FALSE(second);
    // Closing with none open must do nothing.
    ClearInterstitialPopUp::ClosePopUp();
}

TEST_F(ClearInterstitialPopUpTest, PressingCloseOrDestroyingForgetsIt) {
    ClearInterstitialPopUp* pressed = Open();
    pressed->OnClosePressed();
    EXPECT_EQ(ClearInterstitialPopUp::Current(), nullptr);
    // The raw pointer is still good here because no frame has run since the press.
    EXPECT_TRUE(pressed->IsClosing());

    ClearInterstitialPopUp* destroyed = Open();
    // Skips the close path, so the pop-up's own end has to clear Current.
    engine::Destroy(destroyed->GetGameObject());
    Frames(1);
    EXPECT_EQ(ClearInterstitialPopUp::Current(), nullptr);
}

}  // namespace
}  // namespace ads_test

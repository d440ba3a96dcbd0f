#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CoreTest.h"
#include "core/facade/Umbrella.h"
#include "core/utils/WebImageHook.h"
#include "core/web/WebImage.h"
#include "engine/net/NetSystem.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/net/UrlOpener.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTexture.h"
#include "services/CurrentSettings.h"
#include "services/crosspromotion/PublishButton.h"
#include "settings/GameSettings.h"

namespace crosspromotion_test {
namespace {

constexpr const char* kLink = "https://publisher.test/games";

// Keeps each request until the test answers it.
class HeldImages final : public QvCore::Utils::WebImageService {
public:
    struct Held {
        std::string url;
        std::string cancelKey;
        QvCore::Utils::ImageCallback done;
        QvCore::Utils::ImageFailedCallback failed;
    };
    void Request(const std::string& url, QvCore::Utils::ImageCallback callback,
                 QvCore::Utils::ImageFailedCallback failedCallback,
                 QvCore::Utils::ImageProgressCallback, const std::string& cancelKey,
                 float) override {
        // The callbacks are stored, not called, so a test can look at the button while its banner
        // is still on the way and then choose success or failure.
        requests.push_back({url, cancelKey, std::move(callback), std::move(failedCallback)});
    }
    // Only the key is noted; the held request stays in the list, and its callbacks can still be
    // called.
    void CancelRequest(const std::string& cancelKey) override { cancelled.push_back(cancelKey); }

    std::vector<Held> requests;
    std::vector<std::string> cancelled;
};

class PublishButtonTest : public core_test::CoreTest {
protected:
    PublishButtonTest() {
        QvCore::Umbrella::InitialiseGameSettingsUmbrella(m_settings);
        QvCore::Utils::WebImageService::Install(m_images);
        m_net = &GetEngine().AddSystem<engine::NetSystem>(
            std::make_unique<engine::ScriptedTransport>(),
            std::make_unique<engine::RecordingUrlOpener>());
    }

    void SetLinks(const std::string& link, const std::string& bannerURI) {
        // A new Links object is made on each call, so nothing set by an earlier call, such as a
        // banner address, carries over.
        m_settings->document->links = std::make_shared<QvGameSettings::GameSettings::Links>();
        m_settings->document->links->publishingLink = link;
        m_settings->document->links->publishingBannerURI = bannerURI;
    }

    PublishButton* MakeButton() {
        engine::GameObject* object = engine::GameObject::Create("Publish");
        auto* button = object->AddComponent<PublishButton>();
        // The banner is assigned after the component is added, so it must be set before the first
        // frame, when the tests expect the button to have acted on its settings.
        button->m_banner = object->AddComponent<engine::Image>();
        return button;
    }

    const std::vector<std::string>& Opened() {
        // The cast holds because the constructor is the one place that sets the opener, and it
        // installs a RecordingUrlOpener.
        return static_cast<engine::RecordingUrlOpener&>(m_net->GetUrlOpener()).Opened();
    }

    std::shared_ptr<services_test::CurrentSettings> m_settings =
        std::make_shared<services_test::CurrentSettings>();
    std::shared_ptr<HeldImages> m_images = std::make_shared<HeldImages>();
    engine::NetSystem* m_net = nullptr;
};

TEST_F(PublishButtonTest, WithoutALinkTheButtonHidesAndAsksForNothing) {
    struct Case {
        bool hasLinks;
        const char* link;
    };
    // A missing links group and an empty link must have the same effect. The second case does have
    // a banner address, yet no request is expected: the link decides whether the banner is fetched
    // at all.
    for (const Case& c : {Case{false, ""}, Case{true, ""}}) {
        SCOPED_TRACE(c.hasLinks ? "empty link" : "no links group");
        m_settings->document->links = nullptr;
        if (c.hasLinks) {
            SetLinks(c.link, "banner.png");
        }
        PublishButton* button = MakeButton();
        Frames(1);
        EXPECT_FALSE(button->GetGameObject()->IsActiveSelf());
        EXPECT_TRUE(m_images->requests.empty());
        // The handler is called directly on the hidden button, so it has to check for a link
        // itself and not rely on being out of reach.
        button->OnPublishButtonPressed();
        EXPECT_TRUE(Opened().empty());
    }
}

TEST_F(PublishButtonTest, TheBannerArrivesFromTheImageServerAndThePressOpensTheLink) {
    SetLinks(kLink, "banners/publisher.png");
    PublishButton* button = MakeButton();
    Frames(1);
    EXPECT_TRUE(button->GetGameObject()->IsActiveSelf());
    ASSERT_EQ(m_images->requests.size(), 1u);
    // Relative: the web-image cache puts it under the image server's base.
    EXPECT_EQ(m_images->requests[0].url, "banners/publisher.png");
    EXPECT_EQ(m_images->requests[0].cancelKey, PublishButton::BANNER_IMAGE_KEY);
    EXPECT_EQ(button->m_banner->GetSprite(), nullptr);

    m_images->requests[0].done(
        {engine::Texture::Solid(4, 2, engine::Color32{10, 20, 30, 255}), false});
    ASSERT_NE(button->m_banner->GetSprite(), nullptr);
    const engine::UiTexture& shown = *button->m_banner->GetSprite()->texture;
    EXPECT_EQ(shown.GetWidth(), 4);
    EXPECT_EQ(shown.GetHeight(), 2);
    // Pixel (3, 1) is the far corner of the 4 by 2 picture, so the colour must have reached the
    // last column and row.
    EXPECT_EQ(shown.GetPixel(3, 1), (engine::Color32{10, 20, 30, 255}));

    button->OnPublishButtonPressed();
    EXPECT_EQ(Opened(), (std::vector<std::string>{kLink}));
}

TEST_F(PublishButtonTest, AFailedBannerIsIgnoredAndNoBannerAddressAsksForNone) {
    SetLinks(kLink, "banners/publisher.png");
    PublishButton* failed = MakeButton();
    Frames(1);
    ASSERT_EQ(m_images->requests.size(), 1u);
    m_images->requests[0].failed("404");
    EXPECT_EQ(failed->m_banner->GetSprite(), nullptr);
    // A lost banner costs only the picture: the link is still there, so the button stays visible.
    EXPECT_TRUE(failed->GetGameObject()->IsActiveSelf());

    SetLinks(kLink, "");
    PublishButton* plain = MakeButton();
    Frames(1);
    // The count is still the 1 from the first button, so the second button, with a link but no
    // banner address, asked for nothing.
    EXPECT_EQ(m_images->requests.size(), 1u);
    EXPECT_TRUE(plain->GetGameObject()->IsActiveSelf());

    engine::Destroy(failed->GetGameObject());
    Frames(1);
    // Destroying the first button cancels by its key even though its request has already failed.
    // The single entry also shows that the second button, still alive, has cancelled nothing.
    EXPECT_EQ(m_images->cancelled, (std::vector<std::string>{PublishButton::BANNER_IMAGE_KEY}));
}

}  // namespace
}  // namespace crosspromotion_test

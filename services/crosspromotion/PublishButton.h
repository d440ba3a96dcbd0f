#pragma once

#include <string>

#include "core/utils/BaseBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Image.h"

// The button to the publisher's page. At its first frame it takes the remote settings' publishing
// link and hides itself without one; with a banner address it shows the banner picture from the
// image server once it arrives (a failed request leaves the button as authored). Main thread.
class PublishButton final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(PublishButton, "PublishButton")
public:
    // The web image's cancel key.
    static constexpr const char* BANNER_IMAGE_KEY = "PublishingBanner";

    PublishButton() = default;
    PublishButton(const PublishButton& other)
        : QvCore::Utils::BaseBehaviour(other), m_banner(other.m_banner) {}

    static void Reflect(engine::TypeBuilder<PublishButton>& t) {
        t.Field("m_banner", &PublishButton::m_banner)
            .Method("OnPublishButtonPressed", &PublishButton::OnPublishButtonPressed);
    }

    // Opens the publishing link.
    void OnPublishButtonPressed();

    engine::Ref<engine::Image> m_banner;
    std::string m_url;

protected:
    void Start() override;
};

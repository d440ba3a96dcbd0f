/*
 * Takes the publishing link and banner address from the current game settings once, in Start, and
 * keeps the link in m_url for later presses. The banner is set from a callback, so presses do not
 * depend on the picture having arrived.
 */
#include "services/crosspromotion/PublishButton.h"

#include "core/facade/Vorlane.h"
#include "core/web/WebImage.h"
#include "engine/log/Log.h"
#include "engine/net/NetSystem.h"
#include "engine/net/UrlOpener.h"
#include "engine/object/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiTexture.h"
#include "settings/GameSettings.h"

namespace {

std::shared_ptr<QvGameSettings::GameSettings::Links> PublishingLinks() {
    const auto settings = Vorlane::GetGameSettings();
    return settings ? settings->links : nullptr;
}

}  // namespace

void PublishButton::OnPublishButtonPressed() {
    engine::NetSystem* net = engine::NetSystem::Current();
    if (m_url.empty() || !net) {
        return;
    }
    if (!net->GetUrlOpener().Open(m_url)) {
        engine::Log::Warning("publish button: the publishing link could not be opened");
    }
}

void PublishButton::Start() {
    const auto links = PublishingLinks();
    m_url = links ? links->publishingLink : std::string();
    if (m_url.empty()) {
        GetGameObject()->SetActive(false);
        return;
    }
    // A non-empty m_url means links is not null, so it can be read from here on.
    if (links->publishingBannerURI.empty()) {
        return;
    }
    // A relative address goes under the image server's base: the web-image cache puts it there.
    ImageRequest(
        links->publishingBannerURI,
        [banner = m_banner](const QvCore::Utils::ServerImage& image) {
            // The banner reference may be unset, and an image may come without a texture; the
            // authored picture then stays.
            if (!banner || !image.texture) {
                return;
            }
            const engine::Texture& texture = *image.texture;
            auto picture =
                std::make_shared<engine::UiTexture>(texture.GetWidth(), texture.GetHeight());
            picture->SetPixels(texture.GetWidth(), texture.GetHeight(), texture.GetPixels());
            banner->SetSprite(engine::UiSprite::FromTexture(std::move(picture)));
        },
        [](const std::string&) {}, {}, BANNER_IMAGE_KEY);
}

/*
 * Keeps a loading overlay opaque and labelled until the level-generated event destroys its object.
 */
#include "game/screens/FakeSplashScreen.h"

#include "core/facade/Vorlane.h"
#include "engine/object/Objects.h"
#include "game/events/GameplayEvents.h"

void FakeSplashScreen::Awake() {
    if (m_canvasGroup) {
        m_canvasGroup->SetAlpha(1.0f);
    }
    m_levelGenerated =
        GameplayEvents::SubscribeLevelGenerated([this] { engine::Destroy(GetGameObject()); });
}

void FakeSplashScreen::Start() {
    if (m_text) {
        m_text->SetText(Vorlane::GetLocalisedText(LOADING_TEXT_KEY));
    }
}

void FakeSplashScreen::OnDestroy() {
    // The subscribed handler captures this object, so the subscription must not outlive it.
    GameplayEvents::UnsubscribeLevelGenerated(m_levelGenerated);
    BaseBehaviour::OnDestroy();
}

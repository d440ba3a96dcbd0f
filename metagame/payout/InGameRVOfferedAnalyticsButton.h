#pragma once

#include <string>

#include "core/utils/BaseBehaviour.h"
#include "engine/reflect/TypeBuilder.h"

namespace QvGameplay {

// On a button that offers a rewarded advert: one "in_game_rv_offered" event per appearance,
// opened on the first frame with the current level and stage, closed when the button goes with
// what the offer gave and whether it was taken. A button gone before its first frame sends
// nothing. Main thread.
class InGameRVOfferedAnalyticsButton final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(InGameRVOfferedAnalyticsButton, "QvGameplay.InGameRVOfferedAnalyticsButton")
public:
    static constexpr const char* EVENT_NAME = "in_game_rv_offered";

    InGameRVOfferedAnalyticsButton() = default;
    // The offer; the copy has no event and is not accepted.
    InGameRVOfferedAnalyticsButton(const InGameRVOfferedAnalyticsButton& other)
        : BaseBehaviour(other), m_offerReward(other.m_offerReward) {}

    static void Reflect(engine::TypeBuilder<InGameRVOfferedAnalyticsButton>& t);

    void SetOfferReward(const std::string& value) { m_offerReward = value; }
    void OnButtonClicked() { m_accepted = true; }

    std::string m_offerReward;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool m_accepted = false;
    int m_evKey = -1;
};

// Marks an advert's icon; no behaviour.
class AndroidAdIcon final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(AndroidAdIcon, "QvGameplay.AndroidAdIcon")
public:
    AndroidAdIcon() = default;
    AndroidAdIcon(const AndroidAdIcon& other) = default;
    static void Reflect(engine::TypeBuilder<AndroidAdIcon>&) {}
};

}  // namespace QvGameplay

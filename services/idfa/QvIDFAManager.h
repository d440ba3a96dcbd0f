#pragma once

#include <memory>

#include "core/services/CoreServices.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace QvCore::IDFA {

// The tracking-permission manager. This device has no system prompt, so every request is
// answered at once: the prompts call their finished callback straight away, and the permission
// counts as answered only where the device offers the prompt and an answer is saved
// ("IDFA_HARD_ANSWERED"; "IDFA_HARD_ACCEPTED" false means refused). Main thread only.
class QvIDFAManager final : public Services::IIDFAManager {
public:
    static constexpr int NUM_DAYS_TIME_DELAY = 3;
    static constexpr const char* SAVE_HARD_ANSWERED = "IDFA_HARD_ANSWERED";
    static constexpr const char* SAVE_HARD_ACCEPTED = "IDFA_HARD_ACCEPTED";

    // The interface hook is not needed: no prompt is ever shown here.
    static std::shared_ptr<QvIDFAManager> CreateForStartup(
        engine::Ref<engine::Component> coreUIInterface,
        Services::IDeviceSettingsManager* deviceSettingsManager);

    // Raises the tracking-permission-completed event at once.
    void Initialise(Services::IDeviceSettingsManager* deviceSettingsManager);

    void TryShowIDFAPopUp(Callback callback) override { Finish(callback); }
    void TryShowSoftIDFAPopUp(Callback callback) override { Finish(callback); }
    void TryShowHardIDFAPopUp(Callback callback) override { Finish(callback); }
    void TryShowUsingTimeDelay(Callback callback) override { Finish(callback); }
    void SetExistingTrackingEnabled() override {}
    bool IsIDFAAnswered() override;
    bool IsIDFARejected() override;

private:
    static void Finish(const Callback& callback) {
        if (callback) {
            callback();
        }
    }

    engine::Ref<Services::IDeviceSettingsManager> m_deviceSettingsManager;
};

}  // namespace QvCore::IDFA

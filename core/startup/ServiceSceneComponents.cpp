/*
 * Adds the optional services' components to the start-up object by registered type name instead of
 * C++ type. The Add functions describe a component as a small JSON object, its "type" plus field
 * values such as resource paths, and AddRegisteredComponent looks the type up, creates it, fills
 * its fields and attaches it. The types must therefore be registered before these functions run.
 * The only shared state is the server interface's type name, which can be replaced beforehand.
 */
#include "core/startup/ServiceSceneComponents.h"

#include <memory>
#include <string>

#include "core/startup/StartupScene.h"
#include "engine/codec/JsonTree.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"

namespace QvCore {
namespace {

engine::JsonTree AudioInterfaceContent() {
    return {{"type", "QvAudio.AudioInterface"},
            {"m_audioMixer", "Audio/MainMixer"},
            {"m_allSnapshot", "All"},
            {"m_noneSnapshot", "None"},
            {"m_musicSnapshot", "Music"},
            {"m_sfxSnapshot", "SFX"},
            {"m_audioSoundList", "Audio/AudioSoundList"}};
}

// The component of the registered type named by "type", its fields read from the other members;
// null when the type is not registered or is no component, and (logged) when a field does not
// read.
engine::Component* AddRegisteredComponent(engine::GameObject& object,
                                          const engine::JsonTree& json) {
    const engine::TypeInfo* info =
        engine::TypeRegistry::Global().Find(json.at("type").get<std::string>());
    // The unique_ptr owns the new object until it is attached, so both early returns below destroy
    // it.
    std::unique_ptr<engine::Object> created = info ? info->Create() : nullptr;
    // A dynamic_cast of null gives null, so this one test covers an unregistered type as well as a
    // type that is no component.
    if (!dynamic_cast<engine::Component*>(created.get())) {
        return nullptr;
    }
    engine::ReadContext context{std::string(kStartupSceneName)};
    context.SetResourceRoot(engine::Resources::GetRootFolder());
    // "type" chose the class and is not one of its fields, so it is named here as the member to
    // leave out.
    if (!info->ReadFields(json, info->InstanceOf(*created), context, {"type"})) {
        engine::Log::Error(context.ErrorText());
        return nullptr;
    }
    // The dynamic_cast above has proved the type, so static_cast is enough; the released pointer
    // goes straight into a new owner.
    return object.AddComponent(
        std::unique_ptr<engine::Component>(static_cast<engine::Component*>(created.release())));
}

// Returns a reference to a function-local static, so the setter writes the same string that
// AddServerInterface reads. The name is read when the component is added; a later change does not
// affect a component already there.
std::string& ServerInterfaceType() {
    static std::string typeName = "QvServer.Server.ServerInterface";
    return typeName;
}

}  // namespace

engine::Component* AddServerInterface(engine::GameObject& startup) {
    return AddRegisteredComponent(
        startup, {{"type", ServerInterfaceType()},
                  {"m_prefabForceUpgradePopUp", "Prefabs/Popups/ForceUpgradePopup"}});
}

void SetServerInterfaceType(std::string typeName) {
    ServerInterfaceType() = std::move(typeName);
}

engine::Component* AddGameSettingsInterface(engine::GameObject& startup) {
    return AddRegisteredComponent(startup, {{"type", "QvGameSettings.GameSettingsInterface"},
                                            {"m_gameSettingsScriptable", "Configs/GameSettings"}});
}

engine::Component* AddGDPRInterface(engine::GameObject& startup) {
    return AddRegisteredComponent(startup, {{"type", "QvGDPR.GDPR.GDPRInterface"},
                                            {"m_gdprData", "Configs/GDPRData"},
                                            {"m_prefabGDPR", "Prefabs/Popups/PopUpGDPR"}});
}

engine::Component* AddRatingInterface(engine::GameObject& startup) {
    return AddRegisteredComponent(startup, {{"type", "QvRating.Rating.RatingInterface"},
                                            {"m_prefabRatingPopUp", "Prefabs/Popups/RatePopUp"}});
}

engine::Component* AddAdsInterface(engine::GameObject& startup) {
    return AddRegisteredComponent(
        startup, {{"type", "QvAds.AdsInterface"},
                  {"m_prefabRewardAdBlocker", "Prefabs/Popups/RewardAdBlocker"},
                  {"m_prefabInterstitialClear", "Prefabs/Popups/ClearInterstitialPopUp"}});
}

engine::Component* AddCrossPromotionInterface(engine::GameObject& startup) {
    return AddRegisteredComponent(
        startup,
        {{"type", "QvCrossPromotion.CrossPromotionInterface"},
         {"m_prefabCrossPromotionAmbient", "Prefabs/Widgets/CrossPromotionAmbient"},
         {"m_prefabCrossPromotionInterstitial", "Prefabs/Popups/CrossPromotionInterstitialPopup"},
         {"m_prefabCrossPromotionBanner", "Prefabs/Widgets/CrossPromotionBanner"}});
}

void AddSdkStartupComponents(engine::GameObject& startup) {
    // The results are dropped, so a missing registration for one does not stop the other from
    // being added.
    AddRegisteredComponent(startup, {{"type", "QvGameplay.Analytics"}});
    AddRegisteredComponent(startup, {{"type", "IronSourceManager"}});
}

engine::Component* AddAudioComponents(engine::GameObject& startup) {
    engine::Component* hook = AddRegisteredComponent(startup, AudioInterfaceContent());
    // The button sound is tried even when the hook came back null, so a null result does not prove
    // that nothing was added.
    AddRegisteredComponent(startup, {{"type", "QvAudio.AudioAutoButton"}});
    return hook;
}

}  // namespace QvCore

#pragma once

#include <string>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace QvCore {

// Adds the audio service's scene components to the start-up object: the audio hook (the mixer,
// its snapshots and the sound list under "Audio/") and the automatic button sound. They are named
// by their registered types, so core needs none of their headers; without the registration (a
// program or test without the audio service) nothing is added. Returns the hook, or null.
engine::Component* AddAudioComponents(engine::GameObject& startup);

// Adds the server's scene interface (the force-upgrade template) in the same way. Returns it, or
// null without the server's registration.
engine::Component* AddServerInterface(engine::GameObject& startup);
// The registered type of that interface: "QvServer.Server.ServerInterface" unless the program
// names the game's own (derived) one. Call before the start-up scene is built.
void SetServerInterfaceType(std::string typeName);

// Adds the remote settings' scene interface (the built-in settings asset "Configs/GameSettings")
// in the same way. Returns it, or null without the settings' registration.
engine::Component* AddGameSettingsInterface(engine::GameObject& startup);

// Adds the consent service's scene interface (the consent data "Configs/GDPRData" and the consent
// pop-up's template) in the same way. Returns it, or null without the consent registration.
engine::Component* AddGDPRInterface(engine::GameObject& startup);

// Adds the rating prompt's scene interface (the rating pop-up's template) in the same way.
// Returns it, or null without the rating registration.
engine::Component* AddRatingInterface(engine::GameObject& startup);

// Adds the advert shell's scene hook (the reward-advert blocker and clear interstitial templates)
// in the same way. Returns it, or null without the advert registration.
engine::Component* AddAdsInterface(engine::GameObject& startup);

// Adds the cross-promotion shell's scene hook (its ambient, interstitial and banner templates) in
// the same way. Returns it, or null without the cross-promotion registration.
engine::Component* AddCrossPromotionInterface(engine::GameObject& startup);

// Adds the components that start the outside SDKs (app services and social, ad mediation) in the
// same way; nothing without their registration.
void AddSdkStartupComponents(engine::GameObject& startup);

}  // namespace QvCore

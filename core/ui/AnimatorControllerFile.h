#pragma once

#include <memory>
#include <string>

#include "engine/codec/JsonTree.h"
#include "engine/codec/Result.h"
#include "engine/ui/AnimatorController.h"

namespace QvCore::UI {

// State machines of pop-ups and widgets authored as "X.controller.json", so that an Animator's
// m_controller field can name one by resource path:
//   {"parameters": [{"name": "Open", "type": "Trigger"}],
//    "layers": [{"name": "Base", "defaultState": "Intro", "states": [
//      {"name": "Intro", "speed": 1, "clip": {"length": 0.25, "loop": false, "tracks": [
//        {"path": "Panel", "property": "LocalScale", "interpolation": "Linear",
//         "keys": [[0, [0.8, 0.8, 1]], [0.25, [1, 1, 1]]]}]},
//       "transitions": [{"destination": "Idle", "hasExitTime": true, "exitTime": 1,
//                        "duration": 0, "conditions": [{"parameter": "Open", "mode": "If"}]}]}]}]}
// Every member is optional except names; a key value lists as many channels as the property
// has (missing ones read 0). Unknown members are errors.
engine::Result<std::shared_ptr<engine::AnimatorController>> ReadAnimatorController(
    const engine::JsonTree& json, const std::string& label);

// Adds the "animator controller" resource kind (".controller.json") to engine::ResourceKinds.
// Main thread; calling it again changes nothing.
void RegisterAnimatorControllerKind();

}  // namespace QvCore::UI

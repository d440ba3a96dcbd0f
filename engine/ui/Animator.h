#pragma once

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/ui/AnimatorController.h"
#include "engine/ui/AnimatorLayerPlayer.h"
#include "engine/ui/AnimatorParameters.h"
#include "engine/ui/Signal.h"

namespace engine {

class GameObject;

enum class AnimatorUpdateMode {
    Normal,        // scaled time: stops while the time scale is 0
    UnscaledTime,  // real time
};

constexpr auto ReflectEnum(AnimatorUpdateMode) {
    return std::array{
        EnumName<AnimatorUpdateMode>{"Normal", AnimatorUpdateMode::Normal},
        EnumName<AnimatorUpdateMode>{"UnscaledTime", AnimatorUpdateMode::UnscaledTime}};
}

// Where a layer's state is.
struct AnimatorStateInfo {
    int shortNameHash = 0;        // AnimatorNameHash of the state's name; 0 when the layer has none
    float normalizedTime = 0.0f;  // passes played; keeps growing past 1
    float length = 0.0f;          // seconds of one pass at speed 1
    float speed = 1.0f;
    bool loop = false;

    bool IsName(std::string_view name) const { return AnimatorNameHash(name) == shortNameHash; }
};

// Plays a state machine (AnimatorController) on its object: per layer a current state, its
// normalised time, cross-fades and transitions driven by the parameters; each update writes the
// clips' tracks to the objects below it (later layers over earlier ones by their weight), runs
// the clip events passed, then raises PoseWritten. The UiSystem updates enabled animators
// after Update. Switching it off resets states and parameters when it is next switched on,
// unless keepStateOnDisable. Main thread.
class Animator final : public Behaviour {
    ENGINE_COMPONENT(Animator, "Animator")
public:
    // As Play's normalisedTime: keep playing when the layer already plays the state, else start
    // it from 0.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator() = default;
    // The controller and settings; the copy starts from the default states.
    Animator(const Animator& other);
    static void Reflect(TypeBuilder<Animator>& t);

    static int StringToHash(std::string_view name) { return AnimatorNameHash(name); }

    const AnimatorControllerPtr& GetController() const { return m_controller; }
    bool HasController() const { return m_controller != nullptr; }
    // Starts the new controller's default states with default parameters.
    void SetController(AnimatorControllerPtr controller);
    // Back to the default states and parameter values.
    void Rebind();

    float GetSpeed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    AnimatorUpdateMode GetUpdateMode() const { return m_updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { m_updateMode = mode; }
    bool GetKeepStateOnDisable() const { return m_keepStateOnDisable; }
    void SetKeepStateOnDisable(bool keep) { m_keepStateOnDisable = keep; }

    int GetLayerCount() const { return static_cast<int>(m_layers.size()); }
    // -1 when no layer has the name.
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    bool HasState(int layer, int stateHash) const;
    // Layer -1: the first layer that has the state. An unknown state is refused with a warning.
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    // Fades from the current state into this one over seconds (scaled as the updates are).
    void CrossFade(std::string_view state, float seconds, int layer = -1,
                   float normalizedTime = 0.0f);
    void CrossFade(int stateHash, float seconds, int layer = -1, float normalizedTime = 0.0f);

    // During a cross-fade the current state is the one faded out of.
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    AnimatorStateInfo GetNextStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // Length in seconds of the current state's clip; 0 when it has none.
    float GetCurrentClipLength(int layer) const;

    const std::vector<AnimatorParameter>& GetParameters() const;
    bool HasParameter(std::string_view name) const { return m_parameters.Find(name) >= 0; }
    // Unknown names are refused with a warning; getters then read 0 or false.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // A trigger stays set until a transition that reads it is taken.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Moves every layer on by seconds x speed and writes the pose, events and PoseWritten. May
    // be called directly (Update(0) writes the pose at once), enabled or not.
    void Update(float seconds);
    // This frame's seconds for the update mode.
    float FrameDeltaTime() const;

    // Raised after every pose is written: adjust animated values here.
    Signal<>& PoseWritten() { return m_poseWritten; }
    // Runs the clip events with this function name on this animator (an empty callback
    // removes it); events without a callback call the registered method of that name on this
    // object and its components (PersistentCall::ToEach), or warn that none takes the argument.
    void SetEventCallback(std::string function,
                          std::function<void(const AnimationEvent&)> callback);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    using Behaviour::Update;

    struct Sample {
        Ref<GameObject> object;
        AnimatedProperty property;
        Vector4 value;
    };

    // Blends the next state's samples into the current state's by weight; properties only one
    // side animates keep that side's value.
    static void BlendInto(std::vector<Sample>& current, const std::vector<Sample>& next,
                          float weight);

    const AnimatorLayerPlayer* LayerAt(int layer) const;
    int ResolveLayer(int layer, int stateHash) const;
    int FindParameter(std::string_view name) const;
    void WritePose();
    void SampleState(const AnimatorLayerPlayer& layer, const StatePlayback& playback,
                     std::vector<Sample>& samples);
    GameObject* Bind(const AnimationTrack& track);
    void RunEvents(const std::vector<AnimationEvent>& events);
    void CallRegisteredMethod(const AnimationEvent& event);

    AnimatorControllerPtr m_controller;
    float m_speed = 1.0f;
    AnimatorUpdateMode m_updateMode = AnimatorUpdateMode::Normal;
    bool m_keepStateOnDisable = false;
    AnimatorParameters m_parameters;
    std::vector<AnimatorLayerPlayer> m_layers;
    std::unordered_map<const AnimationTrack*, Ref<GameObject>> m_bindings;
    std::map<std::string, std::function<void(const AnimationEvent&)>, std::less<>> m_callbacks;
    Signal<> m_poseWritten;
    bool m_resetOnEnable = false;
};

}  // namespace engine

/*
 * Drives the layer players from the controller and puts their result on the objects. Update
 * advances every layer first, collecting the clip events passed, then writes the pose, runs those
 * events and raises PoseWritten, so event handlers see the new pose. Pose writes and callbacks can
 * run foreign code that destroys this animator or changes its controller, so the steps after them
 * check a Ref to it. State and layer requests go through ResolveLayer or LayerAt, which turn bad
 * indices and hashes into no-ops or empty results.
 */
#include "engine/ui/Animator.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/object/CallbackGuard.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/PersistentCall.h"
#include "engine/time/Time.h"
#include "engine/ui/AnimationBinding.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

AnimatorStateInfo InfoOf(const AnimatorLayerPlayer& layer, const StatePlayback& playback) {
    if (playback.state < 0) {
        return {};
    }
    const AnimatorState& state = layer.GetState(playback.state);
    // A state without a clip, or with one of zero length, reports one second, so the length is
    // never 0 for a layer that has a state.
    const bool hasLength = state.clip && state.clip->length > 0.0f;
    return {layer.StateHash(playback.state), playback.normalizedTime,
            hasLength ? state.clip->length : 1.0f, state.speed, state.clip && state.clip->loop};
}

}  // namespace

Animator::Animator(const Animator& other)
    : Behaviour(other),
      m_speed(other.m_speed),
      m_updateMode(other.m_updateMode),
      m_keepStateOnDisable(other.m_keepStateOnDisable) {
    // Layers, parameters and bindings are rebuilt rather than copied. Event callbacks, PoseWritten
    // listeners and layer weights set at run time stay with the original.
    SetController(other.m_controller);
}

void Animator::SetController(AnimatorControllerPtr controller) {
    m_controller = std::move(controller);
    // Bindings are keyed by the address of a track inside the old controller's clips. Once those
    // are freed a new track could get the same address and find the wrong object.
    m_bindings.clear();
    Rebind();
}

void Animator::Rebind() {
    m_layers.clear();
    // A reset done now makes the pending one needless; left set, it would throw away any state
    // chosen between this call and the next enable.
    m_resetOnEnable = false;
    if (!m_controller) {
        m_parameters.Reset({});
        return;
    }
    m_parameters.Reset(m_controller->parameters);
    for (const AnimatorLayer& layer : m_controller->layers) {
        m_layers.emplace_back(layer);
    }
}

int Animator::GetLayerIndex(std::string_view name) const {
    if (!m_controller) {
        return -1;
    }
    for (std::size_t i = 0; i < m_controller->layers.size(); ++i) {
        if (m_controller->layers[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    const AnimatorLayerPlayer* player = LayerAt(layer);
    return player ? player->GetWeight() : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (LayerAt(layer)) {
        m_layers[layer].SetWeight(weight);
    }
}

bool Animator::HasState(int layer, int stateHash) const {
    const AnimatorLayerPlayer* player = LayerAt(layer);
    return player && player->FindState(stateHash) >= 0;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    Play(AnimatorNameHash(state), layer, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    const int index = ResolveLayer(layer, stateHash);
    if (index < 0) {
        return;
    }
    AnimatorLayerPlayer& player = m_layers[index];
    const int state = player.FindState(stateHash);
    // Keeping time applies only when the state is current and nothing is fading in. During a
    // cross-fade the call goes on to start the state from 0, even if it is the one being faded
    // out.
    if (normalizedTime == kKeepTime) {
        if (player.Current().state == state && !player.Next()) {
            return;
        }
        normalizedTime = 0.0f;
    }
    player.Play(state, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
    CrossFade(AnimatorNameHash(state), seconds, layer, normalizedTime);
}

void Animator::CrossFade(int stateHash, float seconds, int layer, float normalizedTime) {
    const int index = ResolveLayer(layer, stateHash);
    if (index >= 0) {
        AnimatorLayerPlayer& player = m_layers[index];
        // There is no time to keep for a state being faded in, so kKeepTime means a start from 0
        // here.
        player.CrossFade(player.FindState(stateHash), seconds,
                         normalizedTime == kKeepTime ? 0.0f : normalizedTime);
    }
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    const AnimatorLayerPlayer* player = LayerAt(layer);
    return player ? InfoOf(*player, player->Current()) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
    const AnimatorLayerPlayer* player = LayerAt(layer);
    return player && player->Next() ? InfoOf(*player, *player->Next()) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    const AnimatorLayerPlayer* player = LayerAt(layer);
    return player && player->Next();
}

// Unlike the length in AnimatorStateInfo, this is 0 for a state without a clip, not 1.
float Animator::GetCurrentClipLength(int layer) const {
    const AnimatorLayerPlayer* player = LayerAt(layer);
    if (!player || player->Current().state < 0) {
        return 0.0f;
    }
    const AnimationClipPtr& clip = player->GetState(player->Current().state).clip;
    return clip ? clip->length : 0.0f;
}

const std::vector<AnimatorParameter>& Animator::GetParameters() const {
    // Static so that the returned reference stays valid without a controller.
    static const std::vector<AnimatorParameter> kNone;
    return m_controller ? m_controller->parameters : kNone;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (const int index = FindParameter(name); index >= 0) {
        m_parameters.Set(index, value);
    }
}

float Animator::GetFloat(std::string_view name) const {
    const int index = FindParameter(name);
    return index >= 0 ? m_parameters.Get(index) : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    SetFloat(name, static_cast<float>(value));
}

int Animator::GetInteger(std::string_view name) const {
    // All parameters are stored as floats, so reading rounds to the nearest integer: 2.6 reads as
    // 3, where a plain cast would give 2.
    return static_cast<int>(std::lround(GetFloat(name)));
}

void Animator::SetBool(std::string_view name, bool value) {
    SetFloat(name, value ? 1.0f : 0.0f);
}

bool Animator::GetBool(std::string_view name) const {
    return GetFloat(name) != 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
    SetBool(name, true);
}

void Animator::ResetTrigger(std::string_view name) {
    SetBool(name, false);
}

void Animator::Update(float seconds) {
    if (!m_controller) {
        return;
    }
    // Holds the controller until the update ends, since a callback may call SetController and drop
    // the animator's own reference.
    const AnimatorControllerPtr keep = m_controller;
    std::vector<AnimationEvent> events;
    for (AnimatorLayerPlayer& layer : m_layers) {
        // Events from all layers are gathered here and run only after the pose; running them
        // inside this loop would let a handler rebuild m_layers while it is being iterated.
        layer.Advance(seconds * m_speed, m_parameters, events);
    }
    const Ref<Animator> self(this);
    WritePose();
    if (self) {
        RunEvents(events);
    }
    if (self) {
        m_poseWritten.Raise();
    }
}

float Animator::FrameDeltaTime() const {
    return m_updateMode == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime()
                                                            : Time::DeltaTime();
}

void Animator::SetEventCallback(std::string function,
                                std::function<void(const AnimationEvent&)> callback) {
    if (callback) {
        m_callbacks[std::move(function)] = std::move(callback);
    } else {
        m_callbacks.erase(function);
    }
}

void Animator::OnEnable() {
    // The reset waits for the enable, so states and parameters can still be read while switched
    // off. A Play made in between is lost unless Rebind or SetController ran first.
    if (m_resetOnEnable) {
        Rebind();
    }
    if (UiSystem* system = UiSystem::Current()) {
        system->Register(*this);
    }
}

void Animator::OnDisable() {
    m_resetOnEnable = !m_keepStateOnDisable;
    if (UiSystem* system = UiSystem::Current()) {
        system->Unregister(*this);
    }
}

const AnimatorLayerPlayer* Animator::LayerAt(int layer) const {
    return layer >= 0 && layer < GetLayerCount() ? &m_layers[layer] : nullptr;
}

int Animator::ResolveLayer(int layer, int stateHash) const {
    for (int index = 0; index < GetLayerCount(); ++index) {
        // Any negative layer searches them all in order. A returned index is sure to have the
        // state, so callers use FindState's result there without checking it.
        if ((layer < 0 || layer == index) && m_layers[index].FindState(stateHash) >= 0) {
            return index;
        }
    }
    Log::Warning("Animator on '" + GetGameObject()->GetName() + "': no state with hash " +
                 std::to_string(stateHash) + " on layer " + std::to_string(layer));
    return -1;
}

int Animator::FindParameter(std::string_view name) const {
    const int index = m_parameters.Find(name);
    if (index < 0) {
        Log::Warning("Animator on '" + GetGameObject()->GetName() + "': no parameter '" +
                     std::string(name) + "'");
    }
    return index;
}

// Builds each layer's samples in full before writing any of them. Order matters: the state left in
// the last advance comes first, the current state goes over it, and the one fading in is mixed on
// top.
void Animator::WritePose() {
    const Ref<Animator> self(this);
    std::vector<Sample> samples;
    std::vector<Sample> next;
    for (std::size_t i = 0; self && i < m_layers.size(); ++i) {
        const AnimatorLayerPlayer& layer = m_layers[i];
        samples.clear();
        if (const StatePlayback* left = layer.LeftInLastAdvance()) {
            SampleState(layer, *left, samples);
        }
        next.clear();
        SampleState(layer, layer.Current(), next);
        // Weight 1 replaces what both states animate. A property only the left state animates
        // keeps that state's value, so it is still written once more instead of stopping wherever
        // the previous update put it.
        BlendInto(samples, next, 1.0f);
        if (const StatePlayback* fadingIn = layer.Next()) {
            next.clear();
            SampleState(layer, *fadingIn, next);
            BlendInto(samples, next, layer.TransitionWeight());
        }
        // The first layer is always written in full, whatever weight was set on it. The weight is
        // taken before the writes, because a callback in them may clear m_layers and leave the
        // layer reference dangling.
        const float weight = i == 0 ? 1.0f : layer.GetWeight();
        // Writes may run callbacks (switching objects on or off): re-check what they touch.
        for (const Sample& sample : samples) {
            GameObject* object = sample.object.Get();
            if (!self) {
                return;
            }
            if (!object) {
                continue;
            }
            Vector4 value = sample.value;
            if (weight < 1.0f) {
                // The value read back already includes the layers written before this one. With
                // alpha at 0.2, a sample of 1 and weight 0.25, the result is 0.4.
                value = glm::mix(ReadAnimatedProperty(*object, sample.property), value, weight);
            }
            WriteAnimatedProperty(*object, sample.property, value);
        }
    }
}

void Animator::SampleState(const AnimatorLayerPlayer& layer, const StatePlayback& playback,
                           std::vector<Sample>& samples) {
    if (playback.state < 0) {
        return;
    }
    const AnimationClipPtr& clip = layer.GetState(playback.state).clip;
    if (!clip) {
        return;
    }
    const float seconds = clip->SecondsAt(playback.normalizedTime);
    for (const AnimationTrack& track : clip->tracks) {
        // A track whose path leads to no object is skipped without a warning.
        if (GameObject* object = Bind(track)) {
            samples.push_back({object, track.property, track.Evaluate(seconds)});
        }
    }
}

GameObject* Animator::Bind(const AnimationTrack& track) {
    // The path is searched only while the binding is empty, so a found object stays bound even if
    // the hierarchy changes, and one that is missing is looked for again each time the track is
    // sampled.
    Ref<GameObject>& bound = m_bindings[&track];
    if (!bound) {
        Transform* target = track.path.empty() ? GetTransform() : GetTransform()->Find(track.path);
        bound = target ? target->GetGameObject() : nullptr;
    }
    return bound.Get();
}

void Animator::RunEvents(const std::vector<AnimationEvent>& events) {
    const Ref<Animator> self(this);
    for (const AnimationEvent& event : events) {
        if (!self) {
            return;
        }
        const auto callback = m_callbacks.find(event.function);
        if (callback != m_callbacks.end()) {
            // Called through a copy, since the handler may replace or remove its own entry in
            // m_callbacks and would otherwise destroy the function while it runs.
            const auto call = callback->second;
            detail::GuardedCallback(*this, "AnimationEvent", [&] { call(event); });
        } else {
            CallRegisteredMethod(event);
        }
    }
}

void Animator::CallRegisteredMethod(const AnimationEvent& event) {
    GameObject& object = *GetGameObject();
    // The calls are collected before the first is invoked, so the warning depends on whether any
    // method matched and not on what the calls do.
    const std::vector<PersistentCall> calls =
        PersistentCall::ToEach(object, event.function, event.argument);
    if (calls.empty()) {
        Log::Warning("No registered method '" + event.function + "' taking that argument on '" +
                     object.GetName() + "'");
    }
    for (const PersistentCall& call : calls) {
        call.Invoke();
    }
}

void Animator::BlendInto(std::vector<Sample>& current, const std::vector<Sample>& next,
                         float weight) {
    // Only the entries present at the start are compared, so samples appended from next are not
    // blended with each other. Two tracks of one clip on the same new property are both kept, and
    // the later one is written last.
    const std::size_t ownCount = current.size();
    for (const Sample& incoming : next) {
        bool blended = false;
        for (std::size_t i = 0; i < ownCount && !blended; ++i) {
            Sample& sample = current[i];
            if (sample.object == incoming.object && sample.property == incoming.property) {
                // At weight 0.25, 10 and 20 mix to 12.5.
                sample.value = glm::mix(sample.value, incoming.value, weight);
                blended = true;
            }
        }
        if (!blended) {
            current.push_back(incoming);
        }
    }
}

}  // namespace engine

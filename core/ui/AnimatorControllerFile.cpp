/*
 * Reads animator controllers from JSON and registers that reader for files ending in
 * ".controller.json". Reading runs from the controller down through layers, states, transitions
 * and clips to tracks and their keys; each object's member names are checked before its values are
 * taken, and optional members get defaults. Problems are thrown from any depth, and
 * ReadAnimatorController turns them into an error carrying the file's label, so a half-read
 * controller is never returned. Destination and default state names are stored as written, without
 * checking that such a state exists.
 */
#include "core/ui/AnimatorControllerFile.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/resource/ContentFiles.h"
#include "engine/resource/ResourceKinds.h"

namespace QvCore::UI {
namespace {

using engine::JsonTree;

// A reading failure: the message names the place in the file.
struct ReadFailure {
    std::string message;
};

// Looks the name up in a table by exact match, case included: "Linear" is found, "linear" throws
// "unknown interpolation 'linear'". A value that is not a string throws the JSON library's own
// exception from get.
template <class E, std::size_t N>
E ParseName(const JsonTree& json, const std::array<std::pair<const char*, E>, N>& names,
            std::string_view what) {
    const std::string name = json.get<std::string>();
    for (const auto& [text, value] : names) {
        if (name == text) {
            return value;
        }
    }
    throw ReadFailure{"unknown " + std::string(what) + " '" + name + "'"};
}

// The texts in these tables are the file format, so renaming one breaks existing files. The array
// size must equal the number of rows: a spare row would hold a null text, which ParseName must not
// compare with a string.
constexpr std::array<std::pair<const char*, engine::AnimatedProperty>, 7> kProperties{{
    {"LocalPosition", engine::AnimatedProperty::LocalPosition},
    {"AnchoredPosition", engine::AnimatedProperty::AnchoredPosition},
    {"LocalScale", engine::AnimatedProperty::LocalScale},
    {"LocalEulerAngles", engine::AnimatedProperty::LocalEulerAngles},
    {"Alpha", engine::AnimatedProperty::Alpha},
    {"Color", engine::AnimatedProperty::Color},
    {"Active", engine::AnimatedProperty::Active},
}};
constexpr std::array<std::pair<const char*, engine::KeyInterpolation>, 2> kInterpolations{{
    {"Linear", engine::KeyInterpolation::Linear},
    {"Constant", engine::KeyInterpolation::Constant},
}};
constexpr std::array<std::pair<const char*, engine::AnimatorParameterType>, 4> kParameterTypes{{
    {"Float", engine::AnimatorParameterType::Float},
    {"Int", engine::AnimatorParameterType::Int},
    {"Bool", engine::AnimatorParameterType::Bool},
    {"Trigger", engine::AnimatorParameterType::Trigger},
}};
constexpr std::array<std::pair<const char*, engine::ConditionMode>, 6> kConditionModes{{
    {"If", engine::ConditionMode::If},
    {"IfNot", engine::ConditionMode::IfNot},
    {"Greater", engine::ConditionMode::Greater},
    {"Less", engine::ConditionMode::Less},
    {"Equals", engine::ConditionMode::Equals},
    {"NotEqual", engine::ConditionMode::NotEqual},
}};

// Checks that `json` is an object whose members are all among `known`.
void ExpectMembers(const JsonTree& json, std::initializer_list<std::string_view> known,
                   std::string_view what) {
    // Tested first, because items() would also walk an array, with its indices as keys.
    if (!json.is_object()) {
        throw ReadFailure{std::string(what) + ": expected an object"};
    }
    for (const auto& [key, value] : json.items()) {
        // Without this check a misspelt optional member, such as "lenght", would go unnoticed and
        // its default would be used.
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            throw ReadFailure{std::string(what) + ": unknown member '" + key + "'"};
        }
    }
}

// Only an absent member gets the fallback; one present as null still goes to get and throws for
// the types used here. Callers wanting text name std::string explicitly, since a literal fallback
// would make T a const char*.
template <class T>
T ValueOr(const JsonTree& json, const char* key, T fallback) {
    return json.contains(key) ? json.at(key).get<T>() : fallback;
}

// Accepts a single number or an array. A number fills the first channel, as for Alpha; an array
// fills them in order, so [1, 2] sets the first two and leaves the others at their initial value.
// Entries after the fourth are ignored.
engine::Vector4 ReadKeyValue(const JsonTree& json) {
    engine::Vector4 value{};
    const std::vector<float> channels =
        json.is_array() ? json.get<std::vector<float>>() : std::vector<float>{json.get<float>()};
    for (std::size_t i = 0; i < channels.size() && i < 4; ++i) {
        value[static_cast<int>(i)] = channels[i];
    }
    return value;
}

engine::AnimationTrack ReadTrack(const JsonTree& json) {
    ExpectMembers(json, {"path", "property", "interpolation", "keys"}, "track");
    std::vector<std::pair<float, engine::Vector4>> keys;
    // A key is a pair of time and value, for example [0.5, [1, 2, 3]] or [0.5, 1]. A shorter array
    // makes at() throw. Keys are passed on in file order, with no sorting here.
    for (const JsonTree& key : json.at("keys")) {
        keys.emplace_back(key.at(0).get<float>(), ReadKeyValue(key.at(1)));
    }
    const engine::KeyInterpolation interpolation =
        json.contains("interpolation")
            ? ParseName(json.at("interpolation"), kInterpolations, "interpolation")
            : engine::KeyInterpolation::Linear;
    // "property" and "keys" are required, while a missing path becomes empty and a missing
    // interpolation becomes Linear.
    return engine::AnimationTrack::FromKeys(ValueOr<std::string>(json, "path", ""),
                                            ParseName(json.at("property"), kProperties, "property"),
                                            keys, interpolation);
}

engine::AnimationClipPtr ReadClip(const JsonTree& json, const std::string& stateName) {
    ExpectMembers(json, {"length", "loop", "tracks"}, "clip");
    auto clip = std::make_shared<engine::AnimationClip>();
    // A clip has no name member of its own, and writing one is rejected above, so it takes the
    // name of its state.
    clip->name = stateName;
    // The length is not derived from the keys: a clip with keys up to 2.5 and no "length" still
    // gets 1.
    clip->length = ValueOr(json, "length", 1.0f);
    clip->loop = ValueOr(json, "loop", false);
    for (const JsonTree& track : json.value("tracks", JsonTree::array())) {
        clip->tracks.push_back(ReadTrack(track));
    }
    return clip;
}

// Only "destination" is required. A transition with nothing else has no conditions, no exit time
// and a duration of zero.
engine::AnimatorTransition ReadTransition(const JsonTree& json) {
    ExpectMembers(json,
                  {"destination", "conditions", "hasExitTime", "exitTime", "duration", "offset"},
                  "transition");
    engine::AnimatorTransition transition;
    transition.destination = json.at("destination").get<std::string>();
    for (const JsonTree& condition : json.value("conditions", JsonTree::array())) {
        ExpectMembers(condition, {"parameter", "mode", "threshold"}, "condition");
        // The braces fill the condition by position: parameter, mode, threshold. With only a
        // parameter given, the mode is If and the threshold 0.
        transition.conditions.push_back(
            {condition.at("parameter").get<std::string>(),
             condition.contains("mode")
                 ? ParseName(condition.at("mode"), kConditionModes, "condition mode")
                 : engine::ConditionMode::If,
             ValueOr(condition, "threshold", 0.0f)});
    }
    transition.hasExitTime = ValueOr(json, "hasExitTime", false);
    // Read and stored even when hasExitTime is false.
    transition.exitTime = ValueOr(json, "exitTime", 1.0f);
    transition.duration = ValueOr(json, "duration", 0.0f);
    transition.offset = ValueOr(json, "offset", 0.0f);
    return transition;
}

engine::AnimatorState ReadState(const JsonTree& json) {
    ExpectMembers(json, {"name", "speed", "clip", "transitions"}, "state");
    engine::AnimatorState state;
    state.name = json.at("name").get<std::string>();
    state.speed = ValueOr(json, "speed", 1.0f);
    // The clip is optional. The name must be read before it, because ReadClip takes it over.
    if (json.contains("clip")) {
        state.clip = ReadClip(json.at("clip"), state.name);
    }
    for (const JsonTree& transition : json.value("transitions", JsonTree::array())) {
        state.transitions.push_back(ReadTransition(transition));
    }
    return state;
}

engine::AnimatorLayer ReadLayer(const JsonTree& json) {
    ExpectMembers(json, {"name", "defaultWeight", "defaultState", "states", "anyStateTransitions"},
                  "layer");
    engine::AnimatorLayer layer;
    layer.name = ValueOr<std::string>(json, "name", "Base Layer");
    layer.defaultWeight = ValueOr(json, "defaultWeight", 1.0f);
    // Left empty when absent; the first state is not put in its place here.
    layer.defaultState = ValueOr<std::string>(json, "defaultState", "");
    for (const JsonTree& state : json.value("states", JsonTree::array())) {
        layer.states.push_back(ReadState(state));
    }
    for (const JsonTree& transition : json.value("anyStateTransitions", JsonTree::array())) {
        layer.anyStateTransitions.push_back(ReadTransition(transition));
    }
    return layer;
}

std::shared_ptr<engine::AnimatorController> ReadController(const JsonTree& json) {
    ExpectMembers(json, {"name", "parameters", "layers"}, "controller");
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = ValueOr<std::string>(json, "name", "");
    for (const JsonTree& parameter : json.value("parameters", JsonTree::array())) {
        ExpectMembers(parameter, {"name", "type", "defaultValue"}, "parameter");
        // Filled by position as well: name, type, default. A parameter without a type is a
        // Trigger, and the default is read as a float for every type, so a Bool that starts out
        // true is written as 1.
        controller->parameters.push_back(
            {parameter.at("name").get<std::string>(),
             parameter.contains("type")
                 ? ParseName(parameter.at("type"), kParameterTypes, "parameter type")
                 : engine::AnimatorParameterType::Trigger,
             ValueOr(parameter, "defaultValue", 0.0f)});
    }
    for (const JsonTree& layer : json.value("layers", JsonTree::array())) {
        controller->layers.push_back(ReadLayer(layer));
    }
    return controller;
}

}  // namespace

// The boundary where exceptions become results: the reader's own failures and the JSON library's,
// such as a missing required member or a wrong type. With the label "door", a stray member gives
// "door: track: unknown member 'loop'". Other exceptions pass through.
engine::Result<std::shared_ptr<engine::AnimatorController>> ReadAnimatorController(
    const JsonTree& json, const std::string& label) {
    try {
        return ReadController(json);
    } catch (const ReadFailure& failure) {
        return engine::Error{label + ": " + failure.message};
    } catch (const JsonTree::exception& bad) {
        return engine::Error{label + ": " + bad.what()};
    }
}

void RegisterAnimatorControllerKind() {
    engine::ResourceKinds::Register<engine::AnimatorController>(
        "animator controller", {".controller.json"},
        [](const engine::ResourceFile& file)
            -> engine::Result<std::shared_ptr<engine::AnimatorController>> {
            engine::Result<JsonTree> json = engine::ReadContentFile(file.file, file.label);
            if (!json) {
                // The label already went into ReadContentFile, so its error text is passed on
                // without adding the label again.
                return engine::Error{json.ErrorText()};
            }
            return ReadAnimatorController(json.Value(), file.label);
        });
}

}  // namespace QvCore::UI

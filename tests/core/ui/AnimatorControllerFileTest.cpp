/*
 * Feeds JSON text to the controller reader and checks both outcomes: a full document becomes an
 * engine controller with its values in place, and a faulty one gives a result that tests false and
 * carries an error text. The JSON is already parsed when the reader gets it, so the file name
 * passed beside it serves as a label, and error texts begin with that label.
 */
#include "core/ui/AnimatorControllerFile.h"

#include <gtest/gtest.h>

#include "engine/codec/JsonTree.h"

namespace {

using QvCore::UI::ReadAnimatorController;

engine::JsonTree Json(const char* text) {
    return engine::JsonTree::parse(text);
}

TEST(AnimatorControllerFileTest, ReadsLayersStatesClipsAndTransitions) {
    const auto read = ReadAnimatorController(Json(R"({
      "parameters": [{"name": "Open", "type": "Bool", "defaultValue": 1}],
      "layers": [{"name": "Base", "defaultState": "Outro", "states": [
        {"name": "Intro", "clip": {"length": 0.5, "tracks": [
          {"path": "Panel", "property": "LocalScale", "interpolation": "Constant",
           "keys": [[0, [0.5, 0.5, 1]], [0.5, [1, 1, 1]]]}]},
         "transitions": [{"destination": "Outro", "hasExitTime": true, "exitTime": 0.9,
                          "conditions": [{"parameter": "Open", "mode": "IfNot"}]}]},
        {"name": "Outro", "speed": 2}]}]})"),
                                             "Test.controller.json");
    ASSERT_TRUE(read) << read.ErrorText();
    const engine::AnimatorController& controller = *read.Value();
    ASSERT_EQ(controller.parameters.size(), 1u);
    EXPECT_EQ(controller.parameters[0].type, engine::AnimatorParameterType::Bool);
    ASSERT_EQ(controller.layers.size(), 1u);
    const engine::AnimatorLayer& layer = controller.layers[0];
    EXPECT_EQ(layer.defaultState, "Outro");
    ASSERT_EQ(layer.states.size(), 2u);
    const engine::AnimatorState& intro = layer.states[0];
    ASSERT_TRUE(intro.clip);
    EXPECT_FLOAT_EQ(intro.clip->length, 0.5f);
    ASSERT_EQ(intro.clip->tracks.size(), 1u);
    EXPECT_EQ(intro.clip->tracks[0].path, "Panel");
    // The keys give 0.5 at time 0 and 1 at time 0.5. Constant interpolation holds the earlier key,
    // so the sample at 0.25 is still 0.5; a linear blend would give 0.75.
    EXPECT_FLOAT_EQ(intro.clip->tracks[0].Evaluate(0.25f).x, 0.5f);
    ASSERT_EQ(intro.transitions.size(), 1u);
    EXPECT_FLOAT_EQ(intro.transitions[0].exitTime, 0.9f);
    EXPECT_EQ(intro.transitions[0].conditions[0].mode, engine::ConditionMode::IfNot);
    // A state without a clip in the JSON is accepted, and its clip pointer stays empty.
    EXPECT_FALSE(layer.states[1].clip);
    EXPECT_FLOAT_EQ(layer.states[1].speed, 2.0f);
}

TEST(AnimatorControllerFileTest, MistakesAreNamedWithTheFile) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"layers": [{"states": [{"name": "A", "clip": {"lenght": 1}}]}]})",
         "Bad.controller.json: clip: unknown member 'lenght'"},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"tracks": [
           {"property": "Wobble", "keys": []}]}}]}]})",
         "Bad.controller.json: unknown property 'Wobble'"},
        {R"({"layers": [{"states": [{"speed": 1}]}]})", "Bad.controller.json: "},
    };
    for (const Case& c : cases) {
        const auto read = ReadAnimatorController(Json(c.json), "Bad.controller.json");
        ASSERT_FALSE(read) << c.json;
        // With start position 0, rfind can match only at the beginning, so this is a prefix test.
        // The third case, a state without a name, therefore fixes just the file label and leaves
        // the rest of the message open.
        EXPECT_EQ(read.ErrorText().rfind(c.error, 0), 0u) << read.ErrorText();
    }
}

}  // namespace

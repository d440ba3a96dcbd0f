/*
 * Checks that the input components can be created from a content file with their settings and
 * references filled in. Setup registers the component types, points the resource loader at a
 * temporary folder and writes one template there; the test instantiates it and reads the fields
 * back. Registration has to come before instantiation, since the template names its components by
 * registered type name.
 */
#include "toolkit/input/InputTypes.h"

#include <fstream>

#include "ControlRecorder.h"
#include "engine/resource/Resources.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"
#include "toolkit/input/DragControl.h"
#include "toolkit/input/SwipeDetector.h"
#include "toolkit/input/TouchArea.h"
#include "toolkit/input/TouchCounterRecorder.h"
#include "toolkit/input/VirtualJoystick.h"

namespace {

// References are paths that start at the root object's own name. They point to children listed
// further down, so they can be resolved only once the whole hierarchy exists. The values are
// chosen to be recognisable when they are read back.
constexpr const char* kControlsTemplate = R"({
  "name": "Controls",
  "components": [
    {"type": "QvGameplay.TouchArea", "m_supportMultiTouch": false},
    {"type": "QvGameplay.VirtualJoystick", "m_followDistance": 0.2, "m_factor": 3,
     "m_canvas": "Controls/Canvas", "m_uiVisuals": "Controls/Canvas/Stick",
     "m_useFixedUpdate": true},
    {"type": "QvGameplay.DragControl", "m_deadZone": 0.1, "m_controllable": "Controls/Player"},
    {"type": "QvGameplay.SwipeDetector", "m_minDist": 30, "m_onSwipeUp": []},
    {"type": "QvGameplay.TouchCounterRecorder", "m_recordGridSize": [4, 8]}
  ],
  "children": [
    {"name": "Canvas", "components": [{"type": "Canvas"}],
     "children": [{"name": "Stick", "components": [{"type": "RectTransform"}]}]},
    {"name": "Player", "components": [{"type": "Tests.ControlRecorder"}]}
  ]
})";

class InputTypesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::TypeRegistry& types = engine::TypeRegistry::Global();
        QvGameplay::RegisterInputTypes(types);
        // The template also uses a test component and two interface types, which are registered
        // here one by one.
        types.Register<toolkit_test::ControlRecorder>();
        types.Register<engine::Canvas>();
        types.Register<engine::RectTransform>();
        engine::Resources::SetRootFolder(m_folder.Path());
        std::filesystem::create_directories(m_folder / "Prefabs");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the test loads it. The loader is later given the path without the
        // .prefab.json ending.
        std::ofstream(m_folder / "Prefabs/Controls.prefab.json") << kControlsTemplate;
    }

    testing_support::TempFolder m_folder;
};

TEST_F(InputTypesTest, ControlsAreMadeFromContentWithTheirSettings) {
    engine::GameObject* controls = engine::Resources::Instantiate("Prefabs/Controls");
    ASSERT_NE(controls, nullptr);
    EXPECT_FALSE(controls->GetComponent<QvGameplay::TouchArea>()->m_supportMultiTouch);

    auto* stick = controls->GetComponent<QvGameplay::VirtualJoystick>();
    EXPECT_FLOAT_EQ(stick->m_followDistance, 0.2f);
    EXPECT_FLOAT_EQ(stick->m_factor, 3.0f);
    EXPECT_TRUE(stick->m_useFixedUpdate);
    EXPECT_EQ(stick->m_canvas->GetGameObject()->GetName(), "Canvas");
    EXPECT_EQ(stick->m_uiVisuals->GetGameObject()->GetName(), "Stick");

    auto* drag = controls->GetComponent<QvGameplay::DragControl>();
    EXPECT_FLOAT_EQ(drag->m_deadZone, 0.1f);
    // The content names only the Player object; the reference must end up at the component on it
    // that implements the control interface.
    ASSERT_TRUE(drag->m_controllable);
    EXPECT_EQ(
        dynamic_cast<engine::Component*>(drag->m_controllable.Get())->GetGameObject()->GetName(),
        "Player");

    EXPECT_FLOAT_EQ(controls->GetComponent<QvGameplay::SwipeDetector>()->m_minDist, 30.0f);
    EXPECT_EQ(controls->GetComponent<QvGameplay::TouchCounterRecorder>()->m_recordGridSize,
              engine::Vector2Int(4, 8));
}

}  // namespace

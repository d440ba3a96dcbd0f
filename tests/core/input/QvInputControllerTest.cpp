#include "core/input/QvInputController.h"

#include <memory>
#include <string>
#include <vector>

#include "core/CoreTest.h"
#include "core/facade/Umbrella.h"
#include "core/startup/Bootstrap.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/time/Time.h"

namespace {

using QvCore::Umbrella;
using QvCore::Input::CoreInputInterface;
using QvCore::Input::QvInputController;
using testing::ElementsAre;

// Game code: reads finger `finger` through the facade in its Update, as "D" (went down), "H"
// (held) and "U" (went up), "-" for each state that is false.
class TouchProbe final : public engine::Behaviour {
    ENGINE_COMPONENT(TouchProbe, "Tests.TouchProbe")
public:
    TouchProbe(std::vector<std::string>* seen, int finger) : m_seen(seen), m_finger(finger) {}

    static std::string Read(int finger) {
        QvCore::Facade::CoreAccess& core = Umbrella::Core();
        return std::string(core.GetMouseButtonDown(finger) ? "D" : "-") +
               (core.GetMouseButton(finger) ? "H" : "-") +
               (core.GetMouseButtonUp(finger) ? "U" : "-");
    }

protected:
    void Update() override { m_seen->push_back(Read(m_finger)); }

private:
    std::vector<std::string>* m_seen;
    int m_finger;
};

// Scripted touches and a controller for `fingers` fingers behind the facade.
class QvInputControllerTest : public core_test::CoreTest {
protected:
    QvInputControllerTest() {
        auto source = std::make_unique<engine::ScriptedInputSource>();
        script = source.get();
        GetEngine().AddSystem<engine::InputSystem>(std::move(source));
    }

    QvInputController* MakeController(int fingers) {
        engine::GameObject* host = engine::GameObject::Create("Settings");
        auto* settings = host->AddComponent<CoreInputInterface>();
        settings->m_maxFingerCount = fingers;
        auto* controller = dynamic_cast<QvInputController*>(
            QvInputController::AddTo(*engine::GameObject::Create("QvInputController"), settings)
                .Get());
        Umbrella::InitialiseCoreUmbrella(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, controller, nullptr);
        return controller;
    }
    void Probe(int finger = 0) {
        engine::GameObject::Create("Game")->AddComponent<TouchProbe>(&seen, finger);
    }
    std::uint64_t NextFrame() const { return engine::Time::FrameCount() + 1; }

    engine::ScriptedInputSource* script = nullptr;
    std::vector<std::string> seen;
};

TEST_F(QvInputControllerTest, APressAndReleaseInOneFrameAreBothSeenAndNothingIsHeld) {
    MakeController(1);
    Probe();
    script->Press(NextFrame() + 1, 0, {10, 10}).Release(NextFrame() + 1, 0, {10, 10});
    Frames(3);
    EXPECT_THAT(seen, ElementsAre("---", "D-U", "---"));
}

TEST_F(QvInputControllerTest, GameCodeSeesThisFramesPressHoldAndRelease) {
    MakeController(1);
    Probe();
    const auto first = NextFrame();
    script->Press(first, 0, {10, 10}).Release(first + 2, 0, {10, 10});
    Frames(4);
    EXPECT_THAT(seen, ElementsAre("DH-", "-H-", "--U", "---"));
}

TEST_F(QvInputControllerTest, PressAndReleaseEndWithTheFrameWhileHeldLasts) {
    QvInputController* controller = MakeController(1);
    script->Press(NextFrame(), 0, {10, 10});
    Frames(1);
    EXPECT_FALSE(controller->GetMouseButtonDown(0));
    EXPECT_TRUE(controller->GetMouseButton(0));
}

TEST_F(QvInputControllerTest, OnlyFingersBelowTheCountAnswer) {
    MakeController(2);
    Probe(1);
    Probe(2);
    const auto frame = NextFrame();
    script->Press(frame, 0, {10, 10}).Press(frame, 1, {50, 50}).Press(frame, 2, {90, 90});
    Frames(1);
    EXPECT_THAT(seen, ElementsAre("DH-", "---"));
    EXPECT_EQ(TouchProbe::Read(-1), "---");
}

TEST_F(QvInputControllerTest, StartUpMakesAPersistentControllerFromTheScenesInterface) {
    engine::GameObject* startup = engine::GameObject::Create("Bootstrap");
    startup->SetActive(false);
    auto* settings = startup->AddComponent<CoreInputInterface>();
    settings->m_maxFingerCount = 3;
    settings->m_stopInputDuringAds = false;
    startup->AddComponent<QvCore::Bootstrap>()->m_inputInterface = settings;
    startup->SetActive(true);

    engine::GameObject* object = engine::GameObject::Find("QvInputController");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetScene(), &GetEngine().GetPersistentScene());
    auto* controller = object->GetComponent<QvInputController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetMaxFingerCount(), 3);
    EXPECT_FALSE(controller->GetStopInputDuringAds());

    Probe(2);
    script->Press(NextFrame(), 2, {10, 10});
    Frames(1);
    EXPECT_THAT(seen, ElementsAre("DH-"));
}

}  // namespace

/*
 * Drives the controller that turns touches into the down, held and up states which game code reads
 * through the facade. Scripted touches are placed on coming frames, the frames are run, and a
 * probe component writes down what it read in each Update. The later fixture adds a canvas and
 * pop-ups, and checks that those whose class is listed in the input interface block the input
 * until the last of them has closed.
 */
#include "core/input/QvInputController.h"

#include <memory>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>

#include "core/CoreTest.h"
#include "core/connectivity/ConnectivityTypes.h"
#include "core/connectivity/PopUpForceConnection.h"
#include "core/events/CoreEvents.h"
#include "core/facade/Umbrella.h"
#include "core/input/InputTypes.h"
#include "core/startup/Bootstrap.h"
#include "core/ui/CoreUI.h"
#include "core/ui/CoreUIInterface.h"
#include "core/ui/PopUpInfo.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/object/Objects.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "support/TempFolder.h"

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

    // Static, so that a test can also read a finger outside the Update of a probe.
    static std::string Read(int finger) {
        QvCore::Facade::CoreAccess& core = Umbrella::Core();
        return std::string(core.GetMouseButtonDown(finger) ? "D" : "-") +
               (core.GetMouseButton(finger) ? "H" : "-") +
               (core.GetMouseButtonUp(finger) ? "U" : "-");
    }

protected:
    // Adds one entry a frame. Several probes may share the vector, in which case the entries of
    // one frame stand next to each other in it.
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
        // Taken before the move: the input system owns the source from then on, and this pointer
        // only lets the tests add touches to it.
        script = source.get();
        GetEngine().AddSystem<engine::InputSystem>(std::move(source));
    }

    // The controller behind the facade, with the interface `settings` (a new one when null).
    QvInputController* MakeController(int fingers, CoreInputInterface* settings = nullptr,
                                      std::shared_ptr<QvCore::Services::ICoreUI> coreUI = {}) {
        if (!settings) {
            settings = engine::GameObject::Create("Settings")->AddComponent<CoreInputInterface>();
        }
        // Set before the controller is made, since the controller takes its finger count from this
        // interface.
        settings->m_maxFingerCount = fingers;
        auto* controller = dynamic_cast<QvInputController*>(
            QvInputController::AddTo(*engine::GameObject::Create("QvInputController"), settings)
                .Get());
        // Only the UI and the controller are handed over, so the other core services keep their
        // default answers in these tests.
        Umbrella::InitialiseCoreUmbrella(nullptr, nullptr, nullptr, nullptr, std::move(coreUI),
                                         nullptr, nullptr, controller, nullptr);
        return controller;
    }
    void Probe(int finger = 0) {
        engine::GameObject::Create("Game")->AddComponent<TouchProbe>(&seen, finger);
    }
    // The frame that the next Frames call runs first. Touches are scripted for a frame number, so
    // they have to be placed on one that has not run yet.
    std::uint64_t NextFrame() const { return engine::Time::FrameCount() + 1; }

    engine::ScriptedInputSource* script = nullptr;
    std::vector<std::string> seen;
};

TEST_F(QvInputControllerTest, APressAndReleaseInOneFrameAreBothSeenAndNothingIsHeld) {
    MakeController(1);
    Probe();
    // Both fall into the second of the three frames. The finger went down and up there, so both
    // are reported, but it is up again by the end and is not held: "D-U".
    script->Press(NextFrame() + 1, 0, {10, 10}).Release(NextFrame() + 1, 0, {10, 10});
    Frames(3);
    EXPECT_THAT(seen, ElementsAre("---", "D-U", "---"));
}

TEST_F(QvInputControllerTest, GameCodeSeesThisFramesPressHoldAndRelease) {
    MakeController(1);
    Probe();
    const auto first = NextFrame();
    // Pressed in the first frame and released in the third: down and held, then only held, then
    // only up, then nothing.
    script->Press(first, 0, {10, 10}).Release(first + 2, 0, {10, 10});
    Frames(4);
    EXPECT_THAT(seen, ElementsAre("DH-", "-H-", "--U", "---"));
}

TEST_F(QvInputControllerTest, PressAndReleaseEndWithTheFrameWhileHeldLasts) {
    QvInputController* controller = MakeController(1);
    script->Press(NextFrame(), 0, {10, 10});
    Frames(1);
    // Read after the frame has ended: the press was valid for that frame alone, while the finger
    // is still down.
    EXPECT_FALSE(controller->GetMouseButtonDown(0));
    EXPECT_TRUE(controller->GetMouseButton(0));
}

TEST_F(QvInputControllerTest, OnlyFingersBelowTheCountAnswer) {
    MakeController(2);
    // With a count of 2 the valid fingers are 0 and 1. Finger 1 is the last that answers and
    // finger 2 the first that does not, although all three are pressed.
    Probe(1);
    Probe(2);
    const auto frame = NextFrame();
    script->Press(frame, 0, {10, 10}).Press(frame, 1, {50, 50}).Press(frame, 2, {90, 90});
    Frames(1);
    EXPECT_THAT(seen, ElementsAre("DH-", "---"));
    // A negative index is answered with false as well and must not be used to look anything up.
    EXPECT_EQ(TouchProbe::Read(-1), "---");
}

TEST_F(QvInputControllerTest, StartUpMakesAPersistentControllerFromTheScenesInterface) {
    engine::GameObject* startup = engine::GameObject::Create("Bootstrap");
    // Kept inactive while the fields are filled in, so that the start-up code runs at
    // SetActive(true) with its input interface already in place.
    startup->SetActive(false);
    auto* settings = startup->AddComponent<CoreInputInterface>();
    settings->m_maxFingerCount = 3;
    settings->m_stopInputDuringAds = false;
    startup->AddComponent<QvCore::Bootstrap>()->m_inputInterface = settings;
    startup->SetActive(true);

    engine::GameObject* object = engine::GameObject::Find("QvInputController");
    ASSERT_NE(object, nullptr);
    // The controller is not placed in the scene of the start-up object but in the persistent one,
    // so it stays when scenes change.
    EXPECT_EQ(object->GetScene(), &GetEngine().GetPersistentScene());
    auto* controller = object->GetComponent<QvInputController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetMaxFingerCount(), 3);
    EXPECT_FALSE(controller->GetStopInputDuringAds());

    // Finger 2 is the highest one that a count of 3 allows, so this shows the setting at work and
    // not merely copied.
    Probe(2);
    script->Press(NextFrame(), 2, {10, 10});
    Frames(1);
    EXPECT_THAT(seen, ElementsAre("DH-"));
}

// A pop-up kind of the game's own, and one more that no list names.
class ChoicePopUp final : public QvCore::UI::PopUpBase {
    ENGINE_COMPONENT(ChoicePopUp, "Tests.ChoicePopUp")
public:
    // Needed because the declared copy constructor takes away the implicit default one.
    ChoicePopUp() = default;
    ChoicePopUp(const ChoicePopUp& other) = default;
};

// A scene whose input interface lists the force-connection and the choice templates (content
// files in a fresh resource folder); pop-ups are shown from templates made in code on a current
// canvas, and the game reads finger 0 every frame.
class BlockingPopUpTest : public QvInputControllerTest {
protected:
    void SetUp() override {
        // The types come first, because the content files below name their components by these
        // registered names.
        engine::TypeRegistry& registry = engine::TypeRegistry::Global();
        QvCore::Connectivity::RegisterConnectivityTypes(registry);
        QvCore::Input::RegisterInputTypes(registry);
        registry.Register<ChoicePopUp>();
        Write("Popups/ForceConnection.prefab.json",
              R"({"components": [{"type": "QvCore.UI.PopUpForceConnection"}]})");
        Write("Popups/Choice.prefab.json", R"({"components": [{"type": "Tests.ChoicePopUp"}]})");
        // The root folder is a global setting; the old one is kept so that TearDown can put it
        // back for the tests that follow.
        m_previousRoot = engine::Resources::GetRootFolder();
        engine::Resources::SetRootFolder(m_folder.Path());

        GetEngine().AddSystem<engine::UiSystem>();
        engine::GameObject* startup = engine::GameObject::Create("Startup");
        auto* coreUIInterface = startup->AddComponent<QvCore::UI::CoreUIInterface>();
        coreUIInterface->m_canvas =
            engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        auto* settings = startup->AddComponent<CoreInputInterface>();
        // Filled in before MakeController hands the interface over. PopUpInfo is left out on
        // purpose and serves as the pop-up that must not block.
        settings->m_popUpsToStopInput = {
            engine::AssetRef<engine::GameObject>("Popups/ForceConnection"),
            engine::AssetRef<engine::GameObject>("Popups/Choice")};
        MakeController(1, settings, QvCore::UI::CoreUI::CreateForStartup(coreUIInterface));

        // Keeps this pop-up open until the test closes it, so that the connection cannot end the
        // block early.
        forceConnection->AddComponent<QvCore::UI::PopUpForceConnection>()
            ->m_autoCloseWhenConnection = false;
        choice->AddComponent<ChoicePopUp>();
        info->AddComponent<QvCore::UI::PopUpInfo>();
        Probe();
    }
    void TearDown() override {
        engine::Resources::SetRootFolder(m_previousRoot);
        QvInputControllerTest::TearDown();
    }

    void Write(const std::string& path, const char* text) {
        std::filesystem::create_directories((m_folder / path).parent_path());
        std::ofstream(m_folder / path) << text;
    }
    // Finger 0 held down through the next `frames` frames; what the game read in them.
    std::vector<std::string> HoldFor(int frames) {
        seen.clear();
        // For one frame the press is in the next frame and the release in the one after.
        // Frames(frames + 1) includes the release, so unblocked input reads "DH-" and "--U", and
        // the finger is up again before the next call.
        script->Press(NextFrame(), 0, {10, 10}).Release(NextFrame() + frames, 0, {10, 10});
        Frames(frames + 1);
        return seen;
    }
    template <class T>
    T* Show(const std::unique_ptr<engine::GameObject>& popUpTemplate) {
        return QvCore::UI::PopUpBase::ShowPopup<T>(*popUpTemplate);
    }

    // The templates are owned here and stand in no scene. They are not loaded from the listed
    // files, so a pop-up can be matched with the list only by the class of its component.
    std::unique_ptr<engine::GameObject> forceConnection =
        engine::GameObject::CreateDetached("ForceConnection");
    std::unique_ptr<engine::GameObject> choice = engine::GameObject::CreateDetached("Choice");
    std::unique_ptr<engine::GameObject> info = engine::GameObject::CreateDetached("Info");
    testing_support::TempFolder m_folder;
    std::filesystem::path m_previousRoot;
};

TEST_F(BlockingPopUpTest, TwoBlockingPopUpsKeepInputBlockedUntilBothHaveClosed) {
    auto* first = Show<QvCore::UI::PopUpForceConnection>(forceConnection);
    auto* second = Show<ChoicePopUp>(choice);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_THAT(HoldFor(1), ElementsAre("---", "---"));

    // One blocking pop-up is left, so the input must stay blocked. A plain on/off switch would be
    // turned off here.
    first->Close(false);
    EXPECT_THAT(HoldFor(1), ElementsAre("---", "---"));

    second->Close(false);
    // The press must come after this frame, since the pop-up is still there until it ends.
    Frames(1);  // destroyed at the end of that frame
    EXPECT_THAT(HoldFor(1), ElementsAre("DH-", "--U"));
}

TEST_F(BlockingPopUpTest, APopUpOfAnUnlistedClassBlocksNothing) {
    ASSERT_NE(Show<QvCore::UI::PopUpInfo>(info), nullptr);
    EXPECT_THAT(HoldFor(1), ElementsAre("DH-", "--U"));
}

TEST_F(BlockingPopUpTest, ClosingAPopUpThatDidNotBlockLeavesTheBlockInPlace) {
    ASSERT_NE(Show<ChoicePopUp>(choice), nullptr);
    auto* unlisted = Show<QvCore::UI::PopUpInfo>(info);
    // Its opening blocked nothing, so its closing may not release anything either; the listed
    // pop-up is still open.
    unlisted->Close(false);
    Frames(1);
    EXPECT_THAT(HoldFor(1), ElementsAre("---", "---"));
}

TEST_F(BlockingPopUpTest, ADestroyedControllerNoLongerFollowsPopUps) {
    using QvCore::Events::CoreEvents;
    // Other code may listen to these global events too, so the test compares with the counts from
    // before and not with fixed numbers.
    const std::size_t shownListeners = CoreEvents::PopupShown().GetListenerCount();
    const std::size_t closedListeners = CoreEvents::PopupClosed().GetListenerCount();
    // The destruction takes effect at once, so the listeners must be gone without another frame. A
    // listener left behind would be called for a controller that no longer exists.
    engine::DestroyImmediate(engine::GameObject::Find("QvInputController"));
    EXPECT_EQ(CoreEvents::PopupShown().GetListenerCount(), shownListeners - 1);
    EXPECT_EQ(CoreEvents::PopupClosed().GetListenerCount(), closedListeners - 1);
}

}  // namespace

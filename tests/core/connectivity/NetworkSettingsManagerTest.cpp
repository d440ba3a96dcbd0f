/*
 * Tests the check that decides whether play may go on while the device is offline. Play continues
 * when the device is online, when the settings group is absent or disabled, while a threshold is
 * not yet reached, or when the pop-up cannot be shown; otherwise the force-connection pop-up
 * appears and the check returns false. The fixture controls the reachability, the remote group and
 * the use counts, so each part of the decision can be changed alone. StartManager puts the manager
 * behind the facade, and the tests then ask it directly or through Vorlane.
 */
#include "core/connectivity/NetworkSettingsManager.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

#include "core/CoreTest.h"
#include "core/connectivity/PopUpForceConnection.h"
#include "core/events/CoreEvents.h"
#include "core/facade/Umbrella.h"
#include "core/facade/Vorlane.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/CoreTypes.h"
#include "core/ui/CoreUI.h"
#include "core/ui/CoreUIInterface.h"
#include "engine/content/EngineTypes.h"
#include "engine/device/DeviceSystem.h"
#include "engine/device/DeviceTestSupport.h"
#include "engine/device/Reachability.h"
#include "engine/input/InputSystem.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/UseCounts.h"

namespace {

using engine::NetworkReachability;
using QvCore::Umbrella;
using QvCore::Connectivity::NetworkSettingsManager;
using QvCore::Services::ForceConnectionSettings;
using QvCore::UI::PopUpForceConnection;
using testing_support::UseCounts;

// An offline device; the core canvas and the game's force-connection template (from the
// resources) behind the core UI interface; use counts and the remote group as each test sets
// them.
class ForceConnectionTest : public core_test::CoreTest {
protected:
    static constexpr const char* kTemplatePath = "Prefabs/Popups/ForceConnectionPopUp";

    ForceConnectionTest() {
        // The component types are registered before a template is loaded, so that its components
        // can be created.
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        QvCore::RegisterCoreTypes(engine::TypeRegistry::Global());
        // The root folder is global, so the earlier one is kept for TearDown to put back.
        m_previousRoot = engine::Resources::GetRootFolder();
        engine::Resources::SetRootFolder(engine::LocateResourceRoot());

        auto source =
            std::make_unique<engine::ScriptedReachability>(NetworkReachability::NotReachable);
        // Taken before the move: the device system owns the object afterwards, and the tests steer
        // it through this pointer.
        reachability = source.get();
        GetEngine().AddSystem<engine::DeviceSystem>(device_test::TestDeviceInfo(),
                                                    std::move(source));
        GetEngine().AddSystem<engine::InputSystem>();
        GetEngine().AddSystem<engine::UiSystem>();

        engine::GameObject* startup = engine::GameObject::Create("Startup");
        coreUIInterface = startup->AddComponent<QvCore::UI::CoreUIInterface>();
        canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        coreUIInterface->m_canvas = canvas;
        coreUIInterface->m_prefabForceConnectionPopUp =
            engine::AssetRef<engine::GameObject>(kTemplatePath);
    }
    void TearDown() override {
        engine::Resources::SetRootFolder(m_previousRoot);
        core_test::CoreTest::TearDown();
    }

    // The manager behind the facade, reading `group`, with `delegate` as its core UI interface.
    NetworkSettingsManager& StartManager(engine::Component* delegate) {
        // The reader captures the fixture and counts its calls, so a test can tell a group that
        // was never read from one that was read and found absent.
        auto manager = std::make_shared<NetworkSettingsManager>([this] {
            ++groupReads;
            return group;
        });
        manager->Initialise(delegate);
        // Only the use counts, the core UI and the manager are supplied. The other services stay
        // null, which limits these tests to code that does not need them.
        Umbrella::InitialiseCoreUmbrella(nullptr, useCounts, nullptr, nullptr,
                                         QvCore::UI::CoreUI::CreateForStartup(coreUIInterface),
                                         manager, nullptr, nullptr, nullptr);
        // The reference outlives the local pointer because the facade shares ownership of the
        // manager; it must not be used after Umbrella::Reset.
        return *manager;
    }
    NetworkSettingsManager& StartManager() { return StartManager(coreUIInterface); }

    PopUpForceConnection* ShownPopUp() const {
        // Searches below the canvas, where the pop-up is created; null means that none is shown.
        return canvas->GetGameObject()->GetComponentInChildren<PopUpForceConnection>();
    }

    engine::ScriptedReachability* reachability = nullptr;
    QvCore::UI::CoreUIInterface* coreUIInterface = nullptr;
    engine::Canvas* canvas = nullptr;
    std::shared_ptr<UseCounts> useCounts = std::make_shared<UseCounts>();
    std::optional<ForceConnectionSettings> group;
    int groupReads = 0;

private:
    std::filesystem::path m_previousRoot;
};

// One row: the device, the remote group and the use counts, and whether play goes on.
struct ThresholdCase {
    const char* name;
    bool online;
    std::optional<ForceConnectionSettings> group;
    int boots;
    int sessions;
    int plays;
    bool canPlay;
};

// Found by GoogleTest, which then prints a failing row by its name and not as raw bytes.
void PrintTo(const ThresholdCase& each, std::ostream* out) {
    *out << each.name;
}

// {showAfterXBoots, showAfterXSessions, showAfterXGames, enabled}
constexpr ForceConnectionSettings kDisabled{0, 0, 0, false};
// Any count reaches a threshold of 0, so offline play stops at the very first check, even with
// counts of 0.
constexpr ForceConnectionSettings kAlways{0, 0, 0, true};
// The zeros are met by any count, so boots alone decide: 2 lets play go on, 3 stops it, and 4
// still does because the count has to be at least the threshold.
constexpr ForceConnectionSettings kFromThirdBoot{3, 0, 0, true};
constexpr ForceConnectionSettings kFromFifthSession{0, 5, 0, true};
constexpr ForceConnectionSettings kFromSecondGame{0, 0, 2, true};
// All three thresholds have to be reached: counts of 3, 3 and 2 let play go on, while 3, 3 and 3
// stop it.
constexpr ForceConnectionSettings kAllThree{3, 3, 3, true};

// A count of 9 lies above every threshold used here, so it takes that count out of the decision
// and leaves the row's named condition to settle it.
const ThresholdCase kThresholdCases[] = {
    {"online", true, kAlways, 9, 9, 9, true},
    {"no settings group", false, std::nullopt, 9, 9, 9, true},
    {"group switched off", false, kDisabled, 9, 9, 9, true},
    {"thresholds of 0 on the first check", false, kAlways, 0, 0, 0, false},
    {"second boot, below 3 boots", false, kFromThirdBoot, 2, 0, 0, true},
    {"third boot", false, kFromThirdBoot, 3, 0, 0, false},
    {"fourth boot", false, kFromThirdBoot, 4, 0, 0, false},
    {"fourth session, below 5", false, kFromFifthSession, 9, 4, 9, true},
    {"fifth session", false, kFromFifthSession, 9, 5, 9, false},
    {"first game, below 2", false, kFromSecondGame, 9, 9, 1, true},
    {"second game", false, kFromSecondGame, 9, 9, 2, false},
    {"two of three thresholds reached", false, kAllThree, 3, 3, 2, true},
    {"all three reached", false, kAllThree, 3, 3, 3, false},
};

class CheckCanPlayTable : public ForceConnectionTest,
                          public testing::WithParamInterface<ThresholdCase> {};

TEST_P(CheckCanPlayTable, PlayGoesOnUnlessOfflineAndEveryThresholdIsReached) {
    const ThresholdCase& row = GetParam();
    reachability->Set(row.online ? NetworkReachability::ReachableViaCarrierDataNetwork
                                 : NetworkReachability::NotReachable);
    group = row.group;
    useCounts->boots = row.boots;
    useCounts->sessions = row.sessions;
    useCounts->plays = row.plays;
    StartManager();

    // Three signs have to agree: the returned value, the pop-up below the canvas and the shared
    // number of active pop-ups.
    EXPECT_EQ(Vorlane::CheckCanPlay({}), row.canPlay);
    EXPECT_EQ(ShownPopUp() != nullptr, !row.canPlay);
    EXPECT_EQ(QvCore::UI::PopUpBase::NumPopupsActive(), row.canPlay ? 0 : 1);
    if (row.online) {
        EXPECT_EQ(groupReads, 0);  // online, the settings are not read
    }
}

INSTANTIATE_TEST_SUITE_P(Thresholds, CheckCanPlayTable, testing::ValuesIn(kThresholdCases));

TEST_F(ForceConnectionTest, WithoutATemplateOrACoreUIInterfacePlayGoesOn) {
    group = kAlways;
    coreUIInterface->m_prefabForceConnectionPopUp = {};
    EXPECT_TRUE(StartManager().CheckCanPlay({}));

    // Releases the first manager from the facade before the second one is installed.
    Umbrella::Reset();
    EXPECT_TRUE(StartManager(nullptr).CheckCanPlay({}));
    EXPECT_EQ(ShownPopUp(), nullptr);
    // Both checks ended before the group was read, so the means to show a pop-up are looked at
    // before the settings.
    EXPECT_EQ(groupReads, 0);
}

TEST_F(ForceConnectionTest, APopUpThatCannotBeShownLetsPlayGoOn) {
    group = kAlways;
    StartManager();
    // Changed after the manager has started, which shows that the canvas and the template are
    // looked up at each check and not remembered from start-up.
    coreUIInterface->m_canvas = nullptr;
    EXPECT_TRUE(Vorlane::CheckCanPlay({})) << "no current canvas";

    coreUIInterface->m_canvas = canvas;
    coreUIInterface->m_prefabForceConnectionPopUp =
        engine::AssetRef<engine::GameObject>("Prefabs/Popups/PopUpInfo");
    EXPECT_TRUE(Vorlane::CheckCanPlay({})) << "a template without the force-connection pop-up";
    // The failed attempts must not leave a pop-up in the count of active ones.
    EXPECT_EQ(QvCore::UI::PopUpBase::NumPopupsActive(), 0);
}

TEST_F(ForceConnectionTest, ThePopUpStaysWhileOfflineIgnoresBackAndClosesOnceOnline) {
    group = kAlways;
    StartManager();
    // The callback belongs to the closing of the pop-up and not to the check: it has not run after
    // five seconds offline, and runs once when the device is online again.
    int closed = 0;
    ASSERT_FALSE(Vorlane::CheckCanPlay([&closed] { ++closed; }));
    PopUpForceConnection* popUp = ShownPopUp();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->GetTransform()->GetParent(), canvas->GetTransform());
    // The last index is the child count minus 1, so the pop-up comes after everything already on
    // the canvas.
    EXPECT_EQ(static_cast<std::size_t>(popUp->GetTransform()->GetSiblingIndex()),
              canvas->GetTransform()->GetChildCount() - 1);
    EXPECT_NE(popUp->GetGameObject()->GetComponentInChildren<engine::Text>(), nullptr);

    // Sent before the frames run, so a close that came some frames later would be noticed too.
    QvCore::Events::CoreEvents::SendSystemBackPressedEvent();
    Frames(250);  // five seconds offline
    EXPECT_EQ(ShownPopUp(), popUp);
    EXPECT_EQ(closed, 0);

    reachability->Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    // With 250 frames for five seconds a frame lasts 0.02 s and a second takes 50 frames, so 52
    // leave room for the check and for the frame that destroys the pop-up.
    Frames(52);  // a check falls within every second, and one more frame destroys it
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ShownPopUp(), nullptr);
    EXPECT_EQ(QvCore::UI::PopUpBase::NumPopupsActive(), 0);
}

// Bootstrap builds the manager here instead of StartManager, so the fixture's `group` and its read
// counter are not connected to it.
TEST_F(ForceConnectionTest, StartUpMakesTheManagerWithTheScenesCoreUIInterface) {
    engine::GameObject* object = engine::GameObject::Create("Bootstrap");
    // Kept inactive until the interface is set, so that Bootstrap starts with it in place.
    object->SetActive(false);
    object->AddComponent<QvCore::Bootstrap>()->m_coreUIInterface = coreUIInterface;
    object->SetActive(true);

    EXPECT_TRUE(Umbrella::Core().IsAirplaneMode());
    // Mobile data is enough to count as online, so airplane mode ends without a local network.
    reachability->Set(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_FALSE(Vorlane::IsInAirplaneMode());
    // The remote settings carry no force-connection group yet: offline play goes on.
    reachability->Set(NetworkReachability::NotReachable);
    EXPECT_TRUE(Vorlane::CheckCanPlay({}));
}

}  // namespace

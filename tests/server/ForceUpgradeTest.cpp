/*
 * Sends a request that is answered with status 426 and checks what the player then gets: a paused
 * queue and, if a template is set, a pop-up whose button opens the store link. The fixture builds
 * the canvas, the core UI and the ServerInterface that the Server is initialised with, and
 * StartAndAnswer426 runs the request. Opened links are recorded by the test's URL opener instead
 * of leaving the program. Root folder, umbrella and link source are global, so TearDown resets
 * them. A separate test at the end covers how the server events treat their listeners.
 */
#include <memory>
#include <string>

#include "core/facade/Umbrella.h"
#include "core/startup/CoreTypes.h"
#include "core/ui/CoreUI.h"
#include "core/ui/CoreUIInterface.h"
#include "core/ui/PopUpBase.h"
#include "engine/content/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "server/ServerInterface.h"
#include "server/ServerTestSupport.h"
#include "server/ServerTypes.h"
#include "server/events/ServerEvents.h"
#include "server/ui/PopupForceUpgrade.h"
#include "services/localisation/LocalisationTypes.h"

namespace server_test {
namespace {

using QvServer::UI::PopupForceUpgrade;

// A 426 answer in a scene with a canvas and the authored force-upgrade template; the store link
// comes from a stub of the remote settings.
class ForceUpgradeTest : public ServerTest {
protected:
    // The initialiser list saves the old root folder before the body replaces it. The reflected
    // types are registered before a template is loaded from the resource folder, since the
    // authored objects are made of them.
    ForceUpgradeTest() : m_previousRoot(engine::Resources::GetRootFolder()) {
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        QvCore::RegisterCoreTypes(engine::TypeRegistry::Global());
        QvLocalisation::Localisation::RegisterLocalisationTypes(engine::TypeRegistry::Global());
        QvServer::Server::RegisterServerTypes(engine::TypeRegistry::Global());
        engine::Resources::SetRootFolder(engine::LocateResourceRoot());
        GetEngine().AddSystem<engine::UiSystem>();

        engine::GameObject* startup = engine::GameObject::Create("Startup");
        auto* coreUIInterface = startup->AddComponent<QvCore::UI::CoreUIInterface>();
        m_canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        coreUIInterface->m_canvas = m_canvas;
        QvCore::Umbrella::InitialiseCoreUmbrella(
            nullptr, nullptr, nullptr, nullptr,
            QvCore::UI::CoreUI::CreateForStartup(coreUIInterface), nullptr, nullptr, nullptr,
            nullptr);
        m_interface = startup->AddComponent<QvServer::Server::ServerInterface>();
        // The lambda reads m_storeLink when it is called, not when it is installed, so a test can
        // change the link while the pop-up is open. It captures this fixture, which is why
        // TearDown has to remove it.
        PopupForceUpgrade::SetStoreLinkSource([this] { return m_storeLink; });
        m_transport->SetResponder([](const engine::HttpRequest&) {
            return engine::ScriptedReply{.status = 426, .body = ""};
        });
    }

    // The link source goes first because it refers to this object. The umbrella is reset after the
    // base class has torn down its part, and the resource root is restored last.
    void TearDown() override {
        PopupForceUpgrade::SetStoreLinkSource({});
        ServerTest::TearDown();
        QvCore::Umbrella::Reset();
        engine::Resources::SetRootFolder(m_previousRoot);
    }

    // The player id is stored before the Server is constructed, so the run starts with a known
    // player. A test that wants the pop-up sets the template on m_interface before calling this.
    void StartAndAnswer426() {
        engine::Preferences::SetString("authPlayerId", "p1");
        m_server = std::make_shared<Server>(
            LoopbackHosts(), std::make_unique<engine::ProtectedStorage>(SecretsFile()), nullptr);
        m_server->Initialise(m_interface);
        Queue(MakeRequest("GET", "users"), "r");
        Tick();
        Tick();
    }

    // Searches below the canvas and gives null when no pop-up was created there, which the test
    // without a template relies on.
    PopupForceUpgrade* Shown() const {
        return m_canvas->GetGameObject()->GetComponentInChildren<PopupForceUpgrade>();
    }

    // The cast is unchecked: it holds only while the current NetSystem carries a
    // RecordingUrlOpener.
    engine::RecordingUrlOpener& Opener() {
        return static_cast<engine::RecordingUrlOpener&>(
            engine::NetSystem::Current()->GetUrlOpener());
    }

    std::filesystem::path m_previousRoot;
    engine::Canvas* m_canvas = nullptr;
    QvServer::Server::ServerInterface* m_interface = nullptr;
    std::string m_storeLink = "market://details?id=com.example.crateloft";
};

// Follows the full path: the 426 pauses the queue, the template is instantiated under the canvas,
// and a click on its button reaches the URL opener with the link from the stub.
TEST_F(ForceUpgradeTest, AnUpdateRequiredAnswerShowsThePopUpWhoseButtonOpensTheStore) {
    m_interface->m_prefabForceUpgradePopUp =
        engine::AssetRef<engine::GameObject>(PopupForceUpgrade::PREFAB_NAME);
    StartAndAnswer426();
    EXPECT_TRUE(m_server->IsQueuePaused());
    PopupForceUpgrade* popup = Shown();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(QvCore::UI::PopUpBase::NumPopupsActive(), 1);
    // The hardware back button must not dismiss the pop-up, or the player could go on without
    // upgrading.
    EXPECT_FALSE(popup->AllowHardBackButtonPress());

    // The path follows the object names inside the authored template, so renaming either object
    // there makes this lookup return null.
    engine::Transform* button = popup->GetGameObject()->GetTransform()->Find("Panel/UpgradeButton");
    ASSERT_NE(button, nullptr);
    button->GetGameObject()->GetComponent<engine::Button>()->OnClick().Invoke();
    EXPECT_THAT(Opener().Opened(), testing::ElementsAre(m_storeLink));

    // An empty link, a plain http link and a mail link must all be refused. The handler is called
    // directly for each, and the count below stays at 1, which is the link opened by the click
    // above.
    for (const char* link : {"", "http://store.example/app", "mailto:someone@example.com"}) {
        m_storeLink = link;
        popup->OnUpgradePressed();
    }
    EXPECT_EQ(Opener().Opened().size(), 1u);
}

// No template is set on the interface here, so pausing cannot depend on the pop-up being created.
TEST_F(ForceUpgradeTest, WithoutATemplateTheAnswerOnlyPausesTheQueue) {
    StartAndAnswer426();
    EXPECT_TRUE(m_server->IsQueuePaused());
    EXPECT_EQ(Shown(), nullptr);
}

// The first two raises only have to return without a listener. With both listeners the raise
// appends "1" and then "2"; after the first is unsubscribed the next raise appends just "2",
// giving "122". Both lambdas hold a reference to the local string, so both must be unsubscribed
// before the test returns, as the events outlive it.
TEST(ServerEventsTest, RaisingWithoutListenersDoesNothingAndListenersRunInOrder) {
    using QvServer::Events::ServerEvents;
    ServerEvents::SendNewPlayerEvent(nullptr);
    ServerEvents::SendExtraDataEvent(engine::JsonTree::object());
    std::string heard;
    const auto first = ServerEvents::GotPlayer().Subscribe([&heard](auto) { heard += "1"; });
    const auto second = ServerEvents::GotPlayer().Subscribe([&heard](auto) { heard += "2"; });
    ServerEvents::SendGotPlayerEvent(nullptr);
    ServerEvents::GotPlayer().Unsubscribe(first);
    ServerEvents::SendGotPlayerEvent(nullptr);
    ServerEvents::GotPlayer().Unsubscribe(second);
    EXPECT_EQ(heard, "122");
}

}  // namespace
}  // namespace server_test

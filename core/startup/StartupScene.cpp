/*
 * Builds the start-up scene in code as two root objects: the core canvas, and the start-up object
 * with the interface components and Bootstrap. StartupSceneContent makes both detached from any
 * scene; the registered scene builder hands them out as content, while BuildStartupScene attaches
 * them itself. The canvas is made first because the core UI interface keeps a pointer to it, so
 * the two roots have to live in the same scene. Bootstrap gets its pointers to the neighbouring
 * components before the object is attached.
 */
#include "core/startup/StartupScene.h"

#include <memory>
#include <string>

#include "core/gamecore/GameCoreInterface.h"
#include "core/input/CoreInputInterface.h"
#include "core/savedata/SaveDataInterface.h"
#include "core/splash/SplashScreenInterface.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/ServiceSceneComponents.h"
#include "core/ui/CoreUIInterface.h"
#include "engine/object/Lifecycle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace QvCore {
namespace {

// The core canvas (splash, loading screen, core pop-ups) draws over the scenes' canvases.
constexpr int kCoreCanvasSortingOrder = 100;

std::unique_ptr<engine::GameObject> MakeCoreCanvas() {
    std::unique_ptr<engine::GameObject> canvas = engine::GameObject::CreateDetached("CoreCanvas");
    canvas->AddComponent<engine::Canvas>()->SetSortingOrder(kCoreCanvasSortingOrder);
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    // 0.5 lies halfway between matching the width and matching the height, so neither side of the
    // 1080 by 1920 portrait reference decides the scale alone.
    scaler->SetMatchWidthOrHeight(0.5f);
    return canvas;
}

std::unique_ptr<engine::GameObject> MakeStartupObject(engine::Canvas& coreCanvas) {
    std::unique_ptr<engine::GameObject> startup = engine::GameObject::CreateDetached("Bootstrap");
    auto* saveDataInterface = startup->AddComponent<ProjectSaveDataInterface>();
    auto* coreUIInterface = startup->AddComponent<UI::CoreUIInterface>();
    // A plain pointer into the other root object; this one does not own the canvas.
    coreUIInterface->m_canvas = &coreCanvas;
    coreUIInterface->m_prefabInfoPopUp = engine::AssetRef<engine::GameObject>(kInfoPopUpPath);
    coreUIInterface->m_prefabForceConnectionPopUp =
        engine::AssetRef<engine::GameObject>(kForceConnectionPopUpPath);
    auto* gameCoreInterface = startup->AddComponent<QvGameCore::GameCoreInterface>();
    gameCoreInterface->m_loadingScreenPrefab =
        engine::AssetRef<engine::GameObject>(kLoadingScreenPath);
    auto* splash = startup->AddComponent<SplashScreen::SplashScreenInterface>();
    splash->m_splashScreenPrefab = engine::AssetRef<engine::GameObject>(kSplashScreenPath);
    auto* inputInterface = startup->AddComponent<Input::CoreInputInterface>();
    // The same two paths as the core UI's pop-ups above. A further core pop-up that should block
    // input has to be listed here too.
    inputInterface->m_popUpsToStopInput = {
        engine::AssetRef<engine::GameObject>(kInfoPopUpPath),
        engine::AssetRef<engine::GameObject>(kForceConnectionPopUpPath)};
    // Each of these may be null when its service is not registered, and the null is handed on to
    // Bootstrap below as it is.
    engine::Component* audioInterface = AddAudioComponents(*startup);
    engine::Component* serverInterface = AddServerInterface(*startup);
    engine::Component* gameSettingsInterface = AddGameSettingsInterface(*startup);
    engine::Component* gdprInterface = AddGDPRInterface(*startup);
    engine::Component* ratingInterface = AddRatingInterface(*startup);
    engine::Component* adsInterface = AddAdsInterface(*startup);
    engine::Component* crossPromotionInterface = AddCrossPromotionInterface(*startup);
    AddSdkStartupComponents(*startup);
    // Bootstrap starts its sequence when it wakes, so these pointers must all be set while the
    // object is still detached.
    auto* bootstrap = startup->AddComponent<Bootstrap>();
    bootstrap->m_serverInterface = serverInterface;
    bootstrap->m_gameSettingsInterface = gameSettingsInterface;
    bootstrap->m_gdprInterface = gdprInterface;
    bootstrap->m_ratingInterface = ratingInterface;
    bootstrap->m_adsInterface = adsInterface;
    bootstrap->m_crossPromotionInterface = crossPromotionInterface;
    bootstrap->m_inputInterface = inputInterface;
    bootstrap->m_audioInterface = audioInterface;
    bootstrap->m_saveDataInterface = saveDataInterface;
    bootstrap->m_coreUIInterface = coreUIInterface;
    bootstrap->m_gameCoreInterface = gameCoreInterface;
    return startup;
}

}  // namespace

engine::SceneContent StartupSceneContent() {
    engine::SceneContent content;
    std::unique_ptr<engine::GameObject> canvas = MakeCoreCanvas();
    // MakeCoreCanvas has just added the Canvas, so the dereference cannot meet null. Moving the
    // unique_ptr below does not move the object, so the stored pointer stays valid.
    std::unique_ptr<engine::GameObject> startup =
        MakeStartupObject(*canvas->GetComponent<engine::Canvas>());
    content.roots.push_back(std::move(canvas));
    content.roots.push_back(std::move(startup));
    return content;
}

void RegisterStartupScene() {
    // The function itself is registered, not its result, so each build gets fresh objects.
    engine::RegisterSceneBuilder(std::string(kStartupSceneName), StartupSceneContent);
}

engine::GameObject* BuildStartupScene(engine::Scene& scene) {
    engine::SceneContent content = StartupSceneContent();
    engine::GameObject* startup = nullptr;
    for (std::unique_ptr<engine::GameObject>& root : content.roots) {
        // Each pass overwrites the result, so the last root is returned. This relies on
        // StartupSceneContent putting the start-up object after the canvas, which also means the
        // canvas is attached before Bootstrap wakes.
        startup = engine::Lifecycle::AttachTree(std::move(root), scene, nullptr);
    }
    return startup;
}

}  // namespace QvCore

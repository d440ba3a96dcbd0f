/*
 * Builds a small main scene from JSON files in a temporary folder and scenes made in code, then
 * plays the game flow in it frame by frame. The constructor prepares input, types, content, scenes
 * and hooks, so a test can still change files, progress or flags before StartMainScene sets the
 * flow going. Signals and hooks pass through Note into `trace` and `times`, while the probes and
 * the progress record write to `trace` alone. Tests wait for an entry with RunUntil, then compare
 * order, time or open pages. TearDown clears static state that would otherwise point at a dead
 * fixture.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/EngineTypes.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/DataAsset.h"
#include "engine/resource/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSource.h"
#include "engine/time/Time.h"
#include "game/config/ConfigParams.h"
#include "game/config/ConfigTypes.h"
#include "game/events/GameplayEvents.h"
#include "game/flow/FlowTypes.h"
#include "game/flow/GameManager.h"
#include "game/flow/ProgressFixture.h"
#include "game/levels/LevelsTypes.h"
#include "game/scenes/ScenesTypes.h"
#include "game/screens/ScreenManager.h"
#include "game/screens/ScreensTypes.h"
#include "game/tutorial/TutorialTypes.h"
#include "support/TempFolder.h"

namespace flow_test {

// A mini-game's data as content names it.
class MinigameProbeData final : public engine::DataAsset, public IMinigameData {
    ENGINE_DATA_ASSET(MinigameProbeData, "Tests.MinigameData")
public:
    MinigameType type = MinigameType::POURING;
    std::string scene;
    MinigameType GetMinigameType() const override { return type; }
    std::string GetMinigameSceneName() const override { return scene; }
    static void Reflect(engine::TypeBuilder<MinigameProbeData>& t) {
        // The enum is read from the key "kind", as "type" in an asset file already names the
        // asset's class.
        t.Field("kind", &MinigameProbeData::type).Field("scene", &MinigameProbeData::scene);
    }
};

// A running mini-game that writes "Minigame.Start" when the flow starts it.
class MinigameProbe final : public engine::Behaviour, public IMinigame {
    ENGINE_COMPONENT(MinigameProbe, "Tests.Minigame")
public:
    MinigameProbe() = default;
    // The log is not owned and must outlive the probe; StartMinigame needs it to be set.
    MinigameProbe(testing_support::CallLog* log, MinigameType type) : m_log(log), m_type(type) {}
    MinigameType GetMinigameType() const override { return m_type; }
    void StartMinigame() override { m_log->Add("Minigame.Start"); }

private:
    testing_support::CallLog* m_log = nullptr;
    MinigameType m_type = MinigameType::POURING;
};

// Writes "Scene.<name>.Loaded" and "Scene.<name>.Unloaded" for the root of a code-built scene.
class SceneProbe final : public engine::Behaviour {
    ENGINE_COMPONENT(SceneProbe, "Tests.SceneProbe")
public:
    // Static because the scene builders add the probe without arguments. The fixture points it at
    // its trace and sets it back to null, which silences the probe.
    static inline testing_support::CallLog* s_log = nullptr;

protected:
    void Awake() override { Note("Loaded"); }
    void OnDestroy() override { Note("Unloaded"); }

private:
    void Note(const char* what) {
        if (s_log) {
            s_log->Add("Scene." + GetGameObject()->GetName() + "." + what);
        }
    }
};

// The main scene's game flow over real level, scene and screen managers: two one-scene levels
// ("LevelA", "LevelB"), the pouring and brushing mini-game scenes, the game and level-complete
// pages, default tuning, scripted presses and frames of 1/8 s. Every gameplay signal and every
// hook of the level's other managers is written to `trace`, with its scaled time in `times`.
class GameFlowFixture : public ProgressFixture {
protected:
    // An eighth of a second is exact in binary, so summed frame times carry no rounding error and
    // tests can compare delays directly: 0.5 s is 4 frames, 1.0 s is 8.
    static constexpr double kFrameSeconds = 0.125;

    GameFlowFixture() {
        SetFrameSeconds(kFrameSeconds);
        auto source = std::make_unique<engine::ScriptedInputSource>();
        // Taken before the source is moved into the input system, which owns it from then on; the
        // pointer is good only as long as that system keeps the source.
        script = source.get();
        GetEngine().AddSystem<engine::InputSystem>(std::move(source));
        RegisterTypes();
        WriteContent();
        engine::Resources::SetRootFolder(folder.Path());
        RegisterScenes();
        // Drops a tuning instance left by an earlier test, so this test depends on its own
        // ConfigParams file.
        ConfigParams::SetInstance(nullptr);
        SceneProbe::s_log = &trace;
        InstallParts();
        TraceSignals();
    }

    void TearDown() override {
        // The engine goes down first, so whatever its objects still do on the way out finds the
        // hooks, the listeners and the scene log in place.
        ProgressFixture::TearDown();
        for (const auto& unsubscribe : m_unsubscribe) {
            unsubscribe();
        }
        // The hooks are static and capture this fixture, so they are emptied before it is
        // destroyed.
        GameManager::Parts() = {};
        ConfigParams::SetInstance(nullptr);
        SceneProbe::s_log = nullptr;
    }

    // The level order and the main object (the game manager with its root canvas); the game
    // manager initialises at once.
    GameManager* StartMainScene() {
        engine::Resources::Instantiate("Prefabs/LevelOrder");
        // Made after the level order, because the game manager would otherwise initialise with no
        // order in place.
        engine::Resources::Instantiate("Prefabs/Main");
        return GameManager::Instance();
    }

    // Frames until `entry` is in the trace (false when it did not come within the limit).
    bool RunUntil(const std::string& entry, int maxFrames = 40) {
        // An entry that is already in the trace ends the wait without running a frame, so clear
        // the trace before waiting for a second occurrence. The default limit of 40 frames is 5 s
        // of frame time.
        for (int i = 0; i < maxFrames && trace.Count(entry) == 0; ++i) {
            Frames(1);
        }
        return trace.Count(entry) > 0;
    }
    // A press and release of the primary pointer in the next frame.
    void Tap() {
        // At frame count 10 the press is set for frame 11 and the release for frame 12, and the
        // two frames run below cover both.
        const std::uint64_t next = engine::Time::FrameCount() + 1;
        script->Press(next, 0, {10.0f, 10.0f});
        script->Release(next + 1, 0, {10.0f, 10.0f});
        Frames(2);
    }
    // Scaled time of the n-th raise of an entry.
    double TimeOf(const std::string& entry, std::size_t n = 0) const {
        // The counter drops only on a matching name, so n = 1 skips the first match and returns
        // the second.
        for (const auto& [name, time] : times) {
            if (name == entry && n-- == 0) {
                return time;
            }
        }
        // Also the result for entries that the probes or the progress record write, since those
        // have no time.
        return -1.0;
    }
    // The trace from the first occurrence of `entry` on.
    std::vector<std::string> TraceFrom(const std::string& entry) const {
        // A missing entry gives an empty list, because the search then returns the end.
        auto first = std::find(trace.calls.begin(), trace.calls.end(), entry);
        return {first, trace.calls.end()};
    }
    // Names the pages in stack order, joined by commas: "Game" for one page, an empty string for
    // an empty stack, and "gone" in place of a null page.
    std::string Pages() const {
        std::string names;
        for (const auto& page : QvUserInterface::ScreenManager::Instance()->GetScreenStack()) {
            names += (names.empty() ? "" : ",") +
                     (page ? page->GetGameObject()->GetName() : std::string("gone"));
        }
        return names;
    }

    testing_support::TempFolder folder;
    engine::ScriptedInputSource* script = nullptr;
    std::vector<std::pair<std::string, double>> times;
    // The hooks read these two flags when they are called, so a test can change the answer in the
    // middle of play.
    bool containerComesIn = true;
    bool hasActiveContainer = true;

private:
    void RegisterTypes() {
        engine::TypeRegistry& types = engine::TypeRegistry::Global();
        engine::RegisterEngineTypes(types);
        RegisterLevelsTypes(types);
        RegisterScenesTypes(types);
        RegisterScreensTypes(types);
        RegisterConfigTypes(types);
        RegisterFlowTypes(types);
        RegisterTutorialTypes(types);
        // Registered because the mini-game assets name this type in JSON; the two probe components
        // are added directly from code.
        types.Register<MinigameProbeData>();
    }

    void Write(const std::string& path, const std::string& json) {
        const std::filesystem::path file = folder / path;
        // An output stream does not create missing folders, so they are made first.
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything loads it.
        std::ofstream(file) << json;
    }

    void WriteContent() {
        // No fields are given, which leaves the tuning at its defaults.
        Write("Configs/ConfigParams.asset.json", R"({"type": "ConfigParams"})");
        Write("Prefabs/Screens/GameScreen.prefab.json",
              R"({"name": "Game", "components": [{"type": "QvUserInterface.Screen"}]})");
        Write("Prefabs/Screens/LevelCompleteScreen.prefab.json",
              R"({"name": "Complete", "components": [{"type": "QvUserInterface.Screen"}]})");
        Write("Levels/Order.asset.json", R"({"type": "SimpleSceneListData", "levels": [
                {"scene": {"m_name": "LevelA"}}, {"scene": {"m_name": "LevelB"}}]})");
        // Refers to the order list by its path without the ".asset.json" ending.
        Write("Prefabs/LevelOrder.prefab.json", R"({"components": [
                {"type": "LevelDataLocal", "m_simpleList": "Levels/Order"},
                {"type": "LevelOrderManager", "m_order": "LEVELS"}]})");
        Write("Minigames/Pouring.asset.json",
              R"({"type": "Tests.MinigameData", "kind": "POURING", "scene": "Pouring"})");
        Write("Minigames/Brushing.asset.json",
              R"({"type": "Tests.MinigameData", "kind": "BRUSH", "scene": "Brushing"})");
        // The canvas is found by its object path, root name first, while the brushing data is a
        // resource path. Pouring data is not wired in here; tests hand it to StartMinigame.
        Write("Prefabs/Main.prefab.json", R"({"name": "Main",
                "components": [{"type": "GameManager", "m_canvas": "Main/Canvas",
                                "m_brushingMinigame": "Minigames/Brushing"}],
                "children": [{"name": "Canvas", "components": [{"type": "Canvas"}]}]})");
    }

    static void RegisterScenes() {
        std::vector<std::string> paths;
        // The loop variable is a string, so the builder below captures its own copy and stays
        // valid after the loop.
        for (const std::string scene : {"LevelA", "LevelB", "Pouring", "Brushing"}) {
            engine::RegisterSceneBuilder(scene, [scene] {
                engine::SceneContent content;
                // The root takes the scene's name because SceneProbe builds its entry from it:
                // "LevelA" gives "Scene.LevelA.Loaded".
                content.roots.push_back(engine::GameObject::CreateDetached(scene));
                content.roots.back()->AddComponent<SceneProbe>();
                return content;
            });
            // The build list holds paths, while the builder is registered under the last part
            // alone, as in "Scenes/FlowTests/LevelA" and "LevelA".
            paths.push_back("Scenes/FlowTests/" + scene);
        }
        // ASSERT_TRUE works only in a function returning void, so this check cannot move into the
        // constructor.
        ASSERT_TRUE(engine::SceneManager::SetBuildList(paths));
    }

    void InstallParts() {
        GameFlowParts& parts = GameManager::Parts();
        parts.triggerNextContainer = [this] {
            Note("Containers.TriggerNext");
            return containerComesIn;
        };
        // Queries leave no entry, so the exact sequences that tests compare do not depend on how
        // often the flow asks.
        parts.hasActiveContainer = [this] { return hasActiveContainer; };
        parts.resetContainers = [this] { Note("Containers.Reset"); };
        parts.resetItems = [this] { Note("Items.Reset"); };
        parts.activeItemData = [] { return nullptr; };
    }

    void Note(const std::string& entry) {
        // The two lists are cleared separately. After clearing `trace` alone, TimeOf still finds
        // the older raise first.
        trace.Add(entry);
        times.emplace_back(entry, engine::Time::ScaledTimeAsDouble());
    }

    template <class Slot, class Listener>
    void Listen(Slot& slot, Listener listener) {
        const auto subscription = slot.Subscribe(std::move(listener));
        // Keeps a reference to the slot, so the slot must live until TearDown has run the
        // clean-up.
        m_unsubscribe.push_back([&slot, subscription] { slot.Unsubscribe(subscription); });
    }

    static std::string TypeName(MinigameType type) {
        // Uses the enum value as an index, which holds as long as the reflected names are listed
        // in value order from zero.
        return std::string(ReflectEnum(type)[static_cast<std::size_t>(type)].name);
    }

    void TraceSignals() {
        Listen(GameplayEvents::LevelLoaded(), [this] { Note("LevelLoaded"); });
        Listen(GameplayEvents::ToggleScrolling(), [this](bool show) {
            Note(show ? "ToggleScrolling(true)" : "ToggleScrolling(false)");
        });
        Listen(GameplayEvents::MiniGameStarted(),
               [this](MinigameType type) { Note("MiniGameStarted(" + TypeName(type) + ")"); });
        Listen(GameplayEvents::MiniGameCompleted(),
               [this](MinigameType type) { Note("MiniGameCompleted(" + TypeName(type) + ")"); });
        // The item is ignored, so the entry shows that the signal came but not for which item.
        Listen(GameplayEvents::HighlightPourers(),
               [this](const ItemData*) { Note("HighlightPourers"); });
        const auto gameStarted =
            GameplayEvents::SubscribeGameStarted([this] { Note("GameStarted"); });
        const auto levelComplete =
            GameplayEvents::SubscribeLevelComplete([this] { Note("LevelComplete"); });
        const auto restarted =
            GameplayEvents::SubscribeRestartedGame([this] { Note("RestartedGame"); });
        // Copies the three handles, as the locals are gone when TearDown runs this.
        m_unsubscribe.push_back([=] {
            GameplayEvents::UnsubscribeGameStarted(gameStarted);
            GameplayEvents::UnsubscribeLevelComplete(levelComplete);
            GameplayEvents::UnsubscribeRestartedGame(restarted);
        });
    }

    std::vector<std::function<void()>> m_unsubscribe;
};

}  // namespace flow_test

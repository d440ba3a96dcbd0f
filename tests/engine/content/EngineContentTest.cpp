/*
 * Writes small JSON prefabs, animations and a PNG into a temporary resource folder, loads them
 * through Resources and compares the live components with the authored values. SetUp registers the
 * engine types and Tally, fills the folder and makes it the resource root, all before a test loads
 * anything; TearDown puts the old root back. Tally plays the part of game code, which buttons and
 * animation events reach by registered names instead of by C++ references.
 */
#include <fstream>
#include <string>

#include "engine/content/EngineTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelImage.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/resource/Resources.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTest.h"
#include "support/TempFolder.h"

using engine::GameObject;
using engine::Resources;
using engine::Vector2;
using engine::Vector3;

namespace {

// What a game component of a pop-up looks like to content: a method its buttons call.
class Tally : public engine::Behaviour {
    ENGINE_COMPONENT(Tally, "Tests.Tally")
public:
    int m_count = 0;
    void Add(int amount) { m_count += amount; }
    static void Reflect(engine::TypeBuilder<Tally>& t) {
        // Content refers to these strings: the popup's m_onClick and the event in the Intro clip
        // both ask for "Add". Renaming the method here without changing the JSON breaks both.
        t.Field("m_count", &Tally::m_count).Method("Add", &Tally::Add);
    }
};

// The numbers fit a 1000 x 2000 screen: a reference resolution of 500 x 1000 gives a canvas scale
// of 2. The button's target "Popup" is the root object of this same prefab, where the Tally sits.
// Its argument of 5 is what one click must add.
constexpr const char* kPopup = R"({
  "components": [
    {"type": "Canvas", "m_sortingOrder": 5},
    {"type": "CanvasScaler", "m_scaleMode": "ScaleWithScreenSize",
     "m_referenceResolution": [500, 1000]},
    {"type": "Tests.Tally"}],
  "children": [
    {"name": "Backdrop", "components": [
      {"type": "RectTransform", "m_anchorMin": [0, 0], "m_anchorMax": [1, 1],
       "m_sizeDelta": [0, 0]},
      {"type": "Image", "m_sprite": "Sprites/Dot", "m_color": "#00000080",
       "m_raycastTarget": false}]},
    {"name": "Title", "components": [
      {"type": "RectTransform", "m_anchorMin": [0.5, 1], "m_anchorMax": [0.5, 1],
       "m_pivot": [0.5, 1], "m_sizeDelta": [300, 60], "m_anchoredPosition": [0, -20]},
      {"type": "Text", "m_text": "Level 3", "m_fontSize": 24, "m_alignment": "MiddleCenter",
       "m_color": [1, 0.8, 0, 1], "m_resizeTextMaxSize": 20}]},
    {"name": "Play", "components": [
      {"type": "RectTransform", "m_sizeDelta": [100, 100], "m_anchoredPosition": [50, 0]},
      {"type": "Image"},
      {"type": "Button", "m_transition": "None",
       "m_onClick": [{"target": "Popup", "component": "Tests.Tally", "method": "Add",
                      "argument": 5}]}]}]
})";

// The material is written as an object that holds just a colour, so the Lit shader the test
// expects has to come from the default.
constexpr const char* kCrate = R"({
  "layer": 6,
  "components": [
    {"type": "MeshFilter", "m_mesh": "Builtin/Cube"},
    {"type": "MeshRenderer", "m_material": {"m_color": "#D04030"}},
    {"type": "BoxCollider", "m_isTrigger": true, "m_center": [0, 0.5, 0], "m_size": [2, 1, 2]},
    {"type": "Rigidbody", "m_mass": 2.5, "m_isKinematic": true,
     "m_constraints": "FreezeRotation"}]
})";

// The child starts as a copy of the Crate prefab and then applies its own name, position and
// component entries on top.
constexpr const char* kShelf = R"({
  "children": [
    {"template": "Prefabs/Crate", "name": "Plain", "transform": {"position": [3, 0, 0]},
     "components": [{"type": "MeshRenderer", "m_material": "Builtin/Lit"}]}]
})";

// Intro carries its clip inline while Outro names a clip file, so both forms get loaded. The last
// two numbers of each key equal the slope between the keys, here 1, which makes alpha rise in a
// straight line from 0 to 1 over one second.
constexpr const char* kFadeController = R"({
  "parameters": [{"name": "Close", "type": "Trigger"}],
  "layers": [{"name": "Base", "states": [
    {"name": "Intro", "clip": {"length": 1,
      "tracks": [{"path": "", "property": "Alpha", "channels": [{"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]}]}],
      "events": [{"normalizedTime": 0.5, "function": "Add", "argument": 2}]},
     "transitions": [{"destination": "Outro", "conditions": [{"parameter": "Close"}]}]},
    {"name": "Outro", "clip": "Animations/Outro"}]}]
})";

// Alpha falls from 1 to 0 in half a second. The slopes of -2 are (0 - 1) / 0.5, so the fade is
// linear and reaches 0.5 after 0.25 seconds.
constexpr const char* kOutro = R"({"length": 0.5, "tracks": [
  {"path": "", "property": "Alpha", "channels": [{"keys": [[0, 1, -2, -2], [0.5, 0, -2, -2]]}]}]})";

// The animator, the CanvasGroup whose alpha it drives and the Tally that receives the clip event
// all sit on one object.
constexpr const char* kFader = R"({
  "components": [
    {"type": "CanvasGroup"},
    {"type": "Animator", "m_controller": "Animations/Fade", "m_updateMode": "UnscaledTime"},
    {"type": "Tests.Tally"}]
})";

class EngineContentTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        GetEngine().AddSystem<engine::PhysicsWorld>();
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        engine::TypeRegistry::Global().Register<Tally>();
        Write("Prefabs/Popup.prefab.json", kPopup);
        Write("Prefabs/Crate.prefab.json", kCrate);
        Write("Prefabs/Shelf.prefab.json", kShelf);
        Write("Prefabs/Fader.prefab.json", kFader);
        Write("Animations/Fade.controller.json", kFadeController);
        Write("Animations/Outro.anim.json", kOutro);
        // The vector's 16 bytes are 2 x 2 pixels of 4 channels; the size must change along with
        // the dimensions.
        engine::PixelImage dot{2, 2, 4, std::vector<std::uint8_t>(16, 255)};
        std::filesystem::create_directories(m_folder / "Sprites");
        ASSERT_TRUE(engine::WritePng(m_folder / "Sprites/Dot.png", dot));
        // The root is static state shared between tests, so the old value is saved before it is
        // replaced. Otherwise a later test would go on looking in this fixture's folder.
        m_previousRoot = Resources::GetRootFolder();
        Resources::SetRootFolder(m_folder.Path());
    }
    void TearDown() override {
        Resources::SetRootFolder(m_previousRoot);
        UiTest::TearDown();
    }

    // The parent folders are made first because std::ofstream does not create them, and a failed
    // open would go unnoticed here. Paths include the suffix that loading leaves off:
    // "Prefabs/Crate.prefab.json" is loaded as "Prefabs/Crate".
    void Write(const std::string& path, const char* text) {
        std::filesystem::create_directories((m_folder / path).parent_path());
        std::ofstream(m_folder / path) << text;
    }

    // Press and release are both scripted for the coming frame, so the one frame run here holds
    // the whole click and its handlers have been called when Tap returns. The position is in
    // screen pixels, not canvas units.
    void Tap(Vector2 at) {
        const auto frame = engine::Time::FrameCount() + 1;
        script->Press(frame, 0, at).Release(frame, 0, at);
        Frames(1);
    }

    testing_support::TempFolder m_folder;
    std::filesystem::path m_previousRoot;
};

TEST_F(EngineContentTest, PopupTemplateLaysOutItsElementsAndItsButtonCallsTheGameComponent) {
    GameObject* popup = Resources::Instantiate("Prefabs/Popup");
    ASSERT_NE(popup, nullptr);
    int listened = 0;
    auto* play =
        popup->GetTransform()->Find("Play")->GetGameObject()->GetComponent<engine::Button>();
    // This listener is added beside the authored m_onClick entry. One tap must therefore reach
    // both: the Tally goes up by 5 and listened by 1.
    play->OnClick().AddListener([&listened] { ++listened; });
    Frames(1);

    EXPECT_EQ(popup->GetComponent<engine::Canvas>()->GetSortingOrder(), 5);
    EXPECT_FLOAT_EQ(popup->GetComponent<engine::Canvas>()->GetScaleFactor(), 2.0f);
    auto* backdrop =
        popup->GetTransform()->Find("Backdrop")->GetGameObject()->GetComponent<engine::Image>();
    ASSERT_NE(backdrop->GetSprite(), nullptr);
    EXPECT_EQ(backdrop->GetSprite()->texture->GetWidth(), 2);
    EXPECT_FALSE(backdrop->IsRaycastTarget());
    // The last two digits of "#00000080" are the alpha: 0x80 is 128 out of 255.
    EXPECT_FLOAT_EQ(backdrop->GetColor().a, 128.0f / 255.0f);
    // Anchors from 0 to 1 with a zero size delta stretch the image over its parent, so its size is
    // the canvas in its own units: 1000 x 2000 pixels divided by the scale of 2.
    EXPECT_EQ(backdrop->GetRectTransform().GetSize(), Vector2(500, 1000));
    auto* title =
        popup->GetTransform()->Find("Title")->GetGameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(title->GetText(), "Level 3");
    EXPECT_EQ(title->GetAlignment(), engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(title->GetResizeTextMaxSize(), 20);
    EXPECT_EQ(title->GetRectTransform().GetAnchoredPosition(), Vector2(0, -20));
    // Local positions are measured from the middle of the canvas, which is 1000 units high, so its
    // top edge is at 500. The title is anchored and pivoted at the top and moved down by 20, which
    // gives 480.
    EXPECT_EQ(Vector2(title->GetTransform()->GetLocalPosition()), Vector2(0, 480));
    EXPECT_EQ(play->GetTransition(), engine::SelectableTransition::None);

    Tap({600, 1000});  // the button's centre: 50 canvas units right of the middle, scale 2
    EXPECT_EQ(popup->GetComponent<Tally>()->m_count, 5);
    EXPECT_EQ(listened, 1);
}

TEST_F(EngineContentTest, CrateTemplateNamesABuiltInMeshAPlainColourAndItsPhysics) {
    GameObject* crate = Resources::Instantiate("Prefabs/Crate");
    ASSERT_NE(crate, nullptr);

    EXPECT_EQ(crate->GetLayer(), 6);
    EXPECT_EQ(crate->GetComponent<engine::MeshFilter>()->GetSharedMesh(),
              engine::GetPrimitiveMesh(engine::PrimitiveType::Cube));
    const auto& material = crate->GetComponent<engine::MeshRenderer>()->sharedMaterial();
    EXPECT_EQ(material->GetShader(), engine::ShaderKind::Lit);
    // "#D04030" has no alpha digits and must be read as fully opaque.
    EXPECT_EQ(material->GetColor().ToColor32(), (engine::Color32{0xD0, 0x40, 0x30, 0xFF}));
    auto* box = crate->GetComponent<engine::BoxCollider>();
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_EQ(box->GetCenter(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(box->GetSize(), Vector3(2, 1, 2));
    auto* body = crate->GetComponent<engine::Rigidbody>();
    EXPECT_FLOAT_EQ(body->GetMass(), 2.5f);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(body->GetConstraints(), engine::RigidbodyConstraints::FreezeRotation);
}

TEST_F(EngineContentTest, EntryOnATemplateCopySetsItsOwnComponentInsteadOfAddingOne) {
    GameObject* shelf = Resources::Instantiate("Prefabs/Shelf");
    ASSERT_NE(shelf, nullptr);
    GameObject* plain = shelf->GetTransform()->Find("Plain")->GetGameObject();

    // The crate copy already has a MeshRenderer, so the shelf's entry for that type must change
    // it; a count of 2 would mean that the entry had been added as a second component.
    EXPECT_EQ(plain->GetComponents<engine::MeshRenderer>().size(), 1u);
    // The named material replaces the crate's coloured one as a whole, and it is the shared
    // default itself, not an equal copy.
    EXPECT_EQ(plain->GetComponent<engine::MeshRenderer>()->sharedMaterial(),
              engine::Material::DefaultLit());
    EXPECT_EQ(plain->GetTransform()->GetLocalPosition(), Vector3(3, 0, 0));
    // The shelf does not mention the collider, so the crate's setting must still hold.
    EXPECT_TRUE(plain->GetComponent<engine::BoxCollider>()->IsTrigger());
}

TEST_F(EngineContentTest, AnimatorPlaysItsAuthoredControllerAndClipEventsCallRegisteredMethods) {
    GameObject* fader = Resources::Instantiate("Prefabs/Fader");
    ASSERT_NE(fader, nullptr);
    auto* animator = fader->GetComponent<engine::Animator>();
    auto* group = fader->GetComponent<engine::CanvasGroup>();
    ASSERT_TRUE(animator->HasController());
    EXPECT_EQ(animator->GetUpdateMode(), engine::AnimatorUpdateMode::UnscaledTime);

    // A step of 0.6 crosses the event at the middle of the one-second clip once, so the Tally gets
    // its 2 a single time, and the straight curve puts alpha at 0.6.
    animator->Update(0.6f);
    EXPECT_NEAR(group->GetAlpha(), 0.6f, 1e-4f);
    EXPECT_EQ(fader->GetComponent<Tally>()->m_count, 2);

    animator->SetTrigger("Close");
    // The zero-length step lets the trigger take effect without moving time on. The next 0.25
    // seconds are then spent wholly in Outro, where alpha is 1 - 2 * 0.25 = 0.5.
    animator->Update(0.0f);
    animator->Update(0.25f);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Outro"));
    EXPECT_NEAR(group->GetAlpha(), 0.5f, 1e-4f);
}

TEST_F(EngineContentTest, AssetPathsThatNameNothingFailTheTemplateWithThePlace) {
    struct Case {
        const char* component;
        const char* error;
    };
    const Case cases[] = {
        {R"({"type": "MeshFilter", "m_mesh": "Builtin/Cone"})", "no built-in mesh 'Builtin/Cone'"},
        {R"({"type": "Image", "m_sprite": "Sprites/Missing"})",
         "no sprite 'Sprites/Missing' in the resources"},
        {R"({"type": "MeshRenderer", "m_material": 3})",
         "expected a resource path, an object of fields or null, got 3"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The index gives each case a file and a resource path of its own, so a result from an
        // earlier case cannot answer for it.
        const std::string path = "Prefabs/Bad" + std::to_string(i);
        Write(path + ".prefab.json",
              (std::string(R"({"components": [)") + cases[i].component + "]}").c_str());
        // TryLoad hands the failure back as a value, which lets the test read the message.
        const auto loaded = Resources::TryLoad<GameObject>(path);
        ASSERT_FALSE(loaded) << cases[i].component;
        EXPECT_THAT(loaded.ErrorText(), testing::HasSubstr(cases[i].error));
        // Besides the cause, the message must say which field held the bad value; the prefix
        // matches m_mesh, m_sprite and m_material alike.
        EXPECT_THAT(loaded.ErrorText(), testing::HasSubstr("field m_"));
    }
}

}  // namespace

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/GlDriverLeaks.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/cameras/CameraManager.h"
#include "game/carousel/ItemScroll.h"
#include "game/carousel/UiPourer.h"
#include "game/containers/Container.h"
#include "game/containers/ContainerData.h"
#include "game/manager/ContainerManager.h"
#include "game/shelf/Shelf.h"
#include "game/shelf/ShelfArea.h"
#include "game/shelf/ShelfCell.h"
#include "support/GameSession.h"
#include "support/LevelPlayer.h"
#include "support/TempFolder.h"

namespace {

using testing_support::GameSession;

constexpr int kWidth = 270;
constexpr int kHeight = 480;

int Difference(const engine::Color32& a, const engine::Color32& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The game's window drawn for real (OpenGL through SDL's offscreen driver, no display): the
// game screen of the second level, written to a PNG and read back, shows the shelf, the container
// in hand and the pourer carousel where the main camera puts them.
class GameScreenRenderTest : public ::testing::Test {
protected:
    static app::Options HiddenWindow() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        render_test::KeepGlDriverLoaded();
        app::Options options;
        options.windowWidth = kWidth;
        options.windowHeight = kHeight;
        options.hiddenWindow = true;
        return options;
    }

    // The last frame, through a PNG file as a person would get it.
    std::shared_ptr<engine::Texture> FrameThroughPng(engine::RenderSystem& render,
                                                     const std::string& name = "game-screen") {
        engine::PixelImage frame;
        EXPECT_TRUE(render.CaptureFrame(frame));
        const std::filesystem::path file = m_output.Path() / (name + ".png");
        EXPECT_TRUE(engine::WritePng(file, frame));
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        auto decoded = engine::DecodeTexture(bytes, "game-screen");
        EXPECT_TRUE(decoded.Ok()) << decoded.ErrorText();
        return decoded ? *decoded : nullptr;
    }

    // The frame's pixel where a camera (the main one when none) shows a world point.
    static engine::Color32 PixelAt(const engine::Texture& frame, const engine::Vector3& world,
                                   const engine::Camera* camera = nullptr) {
        const engine::Vector3 screen =
            (camera ? camera : engine::Camera::Main())->WorldToScreenPoint(world);
        const int x = static_cast<int>(screen.x);
        const int y = frame.GetHeight() - 1 - static_cast<int>(screen.y);
        EXPECT_TRUE(x >= 0 && x < frame.GetWidth() && y >= 0 && y < frame.GetHeight())
            << "(" << world.x << ", " << world.y << ", " << world.z << ") is off the screen";
        return frame.GetPixel(std::clamp(x, 0, frame.GetWidth() - 1),
                              std::clamp(y, 0, frame.GetHeight() - 1));
    }

    // The corners of the shelf's front, drawn as the shelf's renderers span it.
    static std::vector<engine::Vector3> ShelfFrontCorners(const Shelf& shelf) {
        engine::Bounds bounds;
        bool first = true;
        for (const engine::Renderer* part :
             shelf.GetGameObject()->GetComponentsInChildren<engine::Renderer>()) {
            if (first) {
                bounds = part->GetBounds();
                first = false;
            } else {
                bounds.Encapsulate(part->GetBounds());
            }
        }
        const engine::Vector3 low = bounds.min();
        const engine::Vector3 high = bounds.max();
        return {{low.x, low.y, low.z},
                {high.x, low.y, low.z},
                {low.x, high.y, low.z},
                {high.x, high.y, low.z}};
    }

    // The shelf's four corners are on the screen and drawn as shelf, not covered by the crate
    // in hand or a button.
    static void ExpectWholeShelfInView(const engine::Texture& frame, const Shelf& shelf) {
        const engine::Camera* camera = engine::Camera::Main();
        const std::vector<engine::Vector3> corners = ShelfFrontCorners(shelf);
        engine::Vector3 middle{};
        for (const engine::Vector3& corner : corners) {
            middle = middle + corner * 0.25f;
        }
        for (const engine::Vector3& corner : corners) {
            const engine::Vector3 screen = camera->WorldToScreenPoint(corner);
            EXPECT_TRUE(screen.x >= 0.0f && screen.x < kWidth && screen.y >= 0.0f &&
                        screen.y < kHeight)
                << "a shelf corner is off the screen at (" << screen.x << ", " << screen.y << ")";
            // Just inside the corner, on the shelf's frame.
            const engine::Vector3 inside = corner + (middle - corner) * 0.04f;
            const engine::Color32 pixel = PixelAt(frame, inside);
            EXPECT_GT(pixel.r, pixel.b + 20) << "the shelf's corner near (" << screen.x << ", "
                                             << screen.y << ") is hidden: drawn (" << int(pixel.r)
                                             << ", " << int(pixel.g) << ", " << int(pixel.b) << ")";
        }
    }

    testing_support::TempFolder m_device;
    testing_support::TempFolder m_output;
};

TEST_F(GameScreenRenderTest, TheSecondLevelShowsItsShelfAndTheContainerInHand) {
    GameSession session(m_device.Path(), HiddenWindow());
    if (!session.IsReady()) {
        if (std::getenv("CRATELOFT_ALLOW_NO_GL")) {
            GTEST_SKIP() << "no OpenGL window";
        }
        FAIL() << "no OpenGL 3.3 window through the offscreen driver";
    }
    ASSERT_TRUE(session.BootThroughSplash(10.0, 1));
    testing_support::LevelPlayer player(session.Player());
    ASSERT_TRUE(player.WaitForPlay()) << player.LastFailure();
    const ItemScroll* carousel = engine::FindObjectOfType<ItemScroll>();
    ASSERT_NE(carousel, nullptr);
    ASSERT_TRUE(session.Player().RunUntil(
        [carousel] {
            return std::fabs(carousel->GetScrollRect()->GetPosition().y - carousel->ShownY()) <
                   0.01f;
        },
        testing_support::LevelPlayer::kPatienceFrames))
        << "the pourer carousel came in";
    session.Player().Frames(1);
    const std::shared_ptr<engine::Texture> frame = FrameThroughPng(*session.GetRender());
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->GetWidth(), kWidth);

    const engine::Color32 background = frame->GetPixel(kWidth / 2, 2);
    ContainerManager* containers = ContainerManager::Instance();
    const Container* container = containers->ActiveContainer();
    ASSERT_NE(container, nullptr);
    const engine::Color32 crate = PixelAt(*frame, container->GetCollider()->GetBounds().center);
    // On the shelf's back panel, over the top row's right cell, where no sticker is printed.
    const ShelfCell* cell = containers->CurrentShelf()->GetShelfAreas().front()->Cell({2, 1});
    ASSERT_NE(cell, nullptr);
    const engine::Vector3 cellPoint = cell->GetTransform()->GetPosition();
    const engine::Color32 shelf = PixelAt(*frame, cellPoint + engine::Vector3{0.0f, 1.4f, 1.3f});

    EXPECT_GT(Difference(crate, background), 60) << "the container is drawn";
    EXPECT_GT(Difference(shelf, background), 60) << "the shelf is drawn";
    EXPECT_GT(Difference(crate, shelf), 60) << "the container stands out from the shelf";
    // The crates are painted blue, the shelf brown.
    EXPECT_GT(crate.b, crate.r);
    EXPECT_GT(shelf.r, shelf.b);

    // The first pourer of the carousel, seen through the pourer camera over the game view.
    ASSERT_FALSE(carousel->GetUiPourers().empty());
    const UiPourer* pourer = carousel->GetUiPourers().front().Get();
    ASSERT_NE(pourer, nullptr);
    const engine::Vector3 boxCentre =
        pourer->GetGameObject()->GetComponentInChildren<engine::Collider>()->GetBounds().center;
    const engine::Color32 box = PixelAt(*frame, boxCentre, CameraManager::Instance()->GetUiCam());
    EXPECT_GT(Difference(box, background), 60) << "the carousel's pourer is drawn";
    // The level's first item kind is fruit, whose box is painted green.
    EXPECT_GT(box.g, box.r);
    EXPECT_GT(box.g, box.b);
}

TEST_F(GameScreenRenderTest, TheLargestCrateInHandLeavesTheWholeShelfInView) {
    GameSession session(m_device.Path(), HiddenWindow());
    if (!session.IsReady()) {
        if (std::getenv("CRATELOFT_ALLOW_NO_GL")) {
            GTEST_SKIP() << "no OpenGL window";
        }
        FAIL() << "no OpenGL 3.3 window through the offscreen driver";
    }
    // The fifth level stands on the widest shelf and brings a 2 x 2 crate, the largest kind,
    // first.
    ASSERT_TRUE(session.BootThroughSplash(10.0, 4));
    testing_support::ScriptedPlayer& finger = session.Player();
    testing_support::LevelPlayer player(finger);
    ASSERT_TRUE(player.WaitForPlay()) << player.LastFailure();
    testing_support::LevelOutcome outcome;
    ContainerManager* containers = ContainerManager::Instance();
    ASSERT_EQ(containers->CurrentShelf()->GetShelfAreas().front()->Columns(), 4);
    Container* crate = containers->ActiveContainer();
    ASSERT_EQ(crate->Data()->cellSizeX * crate->Data()->cellSizeY, 4) << "the 2 x 2 crate";
    ASSERT_TRUE(player.FillActiveContainer(outcome)) << player.LastFailure();
    finger.Wait(1.5);  // the pieces settle into the crate

    const Shelf& shelf = *containers->CurrentShelf();
    const std::shared_ptr<engine::Texture> gameplay =
        FrameThroughPng(*session.GetRender(), "gameplay-view");
    ASSERT_NE(gameplay, nullptr);
    {
        SCOPED_TRACE("the gameplay view");
        ExpectWholeShelfInView(*gameplay, shelf);
    }

    // Held and lifted towards the shelf: the placement view.
    const std::optional<engine::Vector2> grip =
        testing_support::ScriptedPlayer::ScreenPointOf(crate->GetCollider()->GetBounds().center);
    ASSERT_TRUE(grip.has_value());
    finger.Press(*grip);
    finger.Frames(15);
    ASSERT_TRUE(crate->IsDragging());
    finger.MoveTo(*grip + engine::Vector2{0.0f, kHeight * 0.15f});
    finger.Frames(60);
    const std::shared_ptr<engine::Texture> placement =
        FrameThroughPng(*session.GetRender(), "placement-view");
    ASSERT_NE(placement, nullptr);
    {
        SCOPED_TRACE("the placement view");
        ExpectWholeShelfInView(*placement, shelf);
    }
    finger.Release();
    finger.Frames(2);
}

}  // namespace

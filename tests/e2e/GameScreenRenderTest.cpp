/*
 * Draws the real game in a hidden window and judges the pictures by their pixels. Each test boots
 * a session with drawing switched off, brings the game to the state it wants, and then asks for
 * single frames, which pass through a PNG file before they are read. World points are turned into
 * pixels through a camera and compared by colour, while texts are found by their rectangles and
 * measured for contrast. Screen coordinates run upwards and picture rows downwards, so every
 * lookup has to flip y.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cameras/CameraManager.h"
#include "game/carousel/ItemScroll.h"
#include "game/carousel/UiPourer.h"
#include "game/containers/Container.h"
#include "game/containers/ContainerData.h"
#include "game/manager/ContainerManager.h"
#include "game/shelf/Shelf.h"
#include "game/shelf/ShelfArea.h"
#include "game/shelf/ShelfCell.h"
#include "game/shop/ObjectCustomisationCategoryUIItem.h"
#include "game/shop/ObjectCustomisationScreen.h"
#include "game/shop/ObjectCustomisationUIItem.h"
#include "metagame/bank/BaseBank.h"
#include "metagame/cosmetics/CosmeticData.h"
#include "metagame/cosmetics/PopUpCosmeticUnlock.h"
#include "metagame/customisation/ObjectCustomisationItem.h"
#include "metagame/customisation/ObjectCustomisationManager.h"
#include "metagame/prizebox/PopUpPrizeBox.h"
#include "metagame/prizebox/PrizeBoxCell.h"
#include "metagame/progressrewards/PopUpProgressReward.h"
#include "metagame/progressrewards/ProgressRewardItem.h"
#include "metagame/progressrewards/ProgressRewardManager.h"
#include "support/GameSession.h"
#include "support/LevelPlayer.h"
#include "support/TempFolder.h"

namespace {

using testing_support::GameSession;

// Half the program's size each way, so a quarter of the pixels to draw in software. It is enough
// where only colours at known points are read.
constexpr int kWidth = 270;
constexpr int kHeight = 480;
// Used where texts are measured, since the small frame would draw the letters too coarsely to
// judge.
constexpr int kProgramWidth = 540;
constexpr int kProgramHeight = 960;

// The sum of the three channel differences, from 0 to 765, with alpha left out. For example (200,
// 100, 50) against (180, 120, 50) gives 40, which is below the 60 that the tests ask for before
// they call two things different.
int Difference(const engine::Color32& a, const engine::Color32& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Relative luminance of an sRGB colour, and the contrast ratio of two colours (1 to 21).
double Luminance(const engine::Color32& c) {
    // Undoes the sRGB curve, because luminance adds up only in linear light. Very dark channels
    // lie on the curve's straight part and are divided instead of raised to a power.
    const auto linear = [](std::uint8_t channel) {
        const double v = channel / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// The lighter colour is always put on top, so the order of the arguments doesn't matter. White on
// black gives 1.05 / 0.05 = 21 and two equal colours give 1; the added 0.05 also keeps black from
// dividing by zero.
double Contrast(const engine::Color32& a, const engine::Color32& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Clamps first, so that a channel outside 0 to 1 cannot wrap round in eight bits, then rounds to
// the nearest step: 0.5 becomes 128. Alpha is set to 255, so a translucent text is compared by its
// solid colour.
engine::Color32 ToColor32(const engine::Color& c) {
    const auto channel = [](float v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {channel(c.r), channel(c.g), channel(c.b), 255};
}

// A screen rectangle (pixels, y up) as the frame's pixel range (y down), clipped to the frame.
struct PixelBox {
    int left, top, right, bottom;  // right and bottom exclusive
};

// The top row comes from the rectangle's upper edge. In a frame 480 high, x 10, y 20, width 30 and
// height 40 give columns 10 to 40 and rows 420 to 460. A rectangle wholly outside is clamped to an
// empty box, over which the callers' loops do not run.
PixelBox PixelsOf(const engine::Rect& area, const engine::Texture& frame) {
    const int height = frame.GetHeight();
    return {std::clamp(static_cast<int>(area.x), 0, frame.GetWidth()),
            std::clamp(height - static_cast<int>(area.y + area.height), 0, height),
            std::clamp(static_cast<int>(area.x + area.width), 0, frame.GetWidth()),
            std::clamp(height - static_cast<int>(area.y), 0, height)};
}

// How a text reads in the frame: what lies behind it (the commonest colour of its rectangle) and
// its best drawn pixel (the one nearest its own colour with the most contrast to that).
struct TextReading {
    // Zero lies below any real ratio, whose least value is 1, so a text for which no ink was found
    // cannot pass the contrast check.
    double contrast = 0.0;
    engine::Color32 ink{};
    engine::Color32 behind{};
};

// Works in two passes over the text's rectangle: the first finds the background, and the second
// looks for ink measured against it. The background must be settled first, because both tests in
// the second pass depend on it.
TextReading ReadText(const engine::Texture& frame, const engine::Text& text) {
    const PixelBox box =
        PixelsOf(engine::RectTransform::Of(*text.GetGameObject()).GetWorldRect(), frame);
    std::map<std::tuple<int, int, int>, int> counts;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const engine::Color32 p = frame.GetPixel(x, y);
            // Colours are counted in steps of 8 per channel, so that a slightly shaded background
            // gathers in a few groups instead of being split into many rare exact colours that the
            // letters could outnumber.
            ++counts[{p.r / 8, p.g / 8, p.b / 8}];
        }
    }
    TextReading reading;
    // An empty box has no commonest colour to take. The reading goes back with contrast 0, which
    // the caller reports as a failure.
    if (counts.empty()) {
        return reading;
    }
    const auto common =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    const auto& [r, g, b] = common->first;
    // Turns a group back into a colour at its middle: a channel of 200 falls in group 25 and comes
    // back as 204, so it is off by at most 4.
    reading.behind = {static_cast<std::uint8_t>(r * 8 + 4), static_cast<std::uint8_t>(g * 8 + 4),
                      static_cast<std::uint8_t>(b * 8 + 4), 255};
    const engine::Color32 own = ToColor32(text.GetColor());
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const engine::Color32 p = frame.GetPixel(x, y);
            // A pixel counts as ink only when it is nearer to the text's own colour than to the
            // background. Without this, a neighbouring picture or an outline with strong contrast
            // could make a faint text pass. Taking the best such pixel passes over the blended
            // edges of the letters.
            if (Difference(p, own) < Difference(p, reading.behind) &&
                Contrast(p, reading.behind) > reading.contrast) {
                reading.contrast = Contrast(p, reading.behind);
                reading.ink = p;
            }
        }
    }
    return reading;
}

// Every text shown on the screen (active, with words, on the screen) reads at least 4.5 : 1
// against what lies behind it; returns how many were read.
int ExpectEveryShownTextLegible(const engine::Texture& frame,
                                const engine::GameObject* within = nullptr) {
    int read = 0;
    // With a page given, only the texts below it are measured. Otherwise every text found is a
    // candidate, including those of pages lying behind, which is why the pop-up tests pass their
    // own object.
    for (const engine::Text* text : within ? within->GetComponentsInChildren<engine::Text>()
                                           : engine::FindObjectsOfType<engine::Text>()) {
        const engine::Rect area = engine::RectTransform::Of(*text->GetGameObject()).GetWorldRect();
        // A text that only touches the frame's edge counts as outside, while one partly inside is
        // still measured, on the part that shows.
        if (!text->GetGameObject()->IsActiveInHierarchy() || text->GetText().empty() ||
            area.x + area.width <= 0.0f || area.x >= frame.GetWidth() ||
            area.y + area.height <= 0.0f || area.y >= frame.GetHeight()) {
            continue;
        }
        const TextReading reading = ReadText(frame, *text);
        // Goes on after a failure, so one run names all the unreadable texts.
        EXPECT_GE(reading.contrast, 4.5)
            << "\"" << text->GetText() << "\" (" << text->GetGameObject()->GetName() << ") drawn ("
            << int(reading.ink.r) << ", " << int(reading.ink.g) << ", " << int(reading.ink.b)
            << ") over (" << int(reading.behind.r) << ", " << int(reading.behind.g) << ", "
            << int(reading.behind.b) << ")";
        ++read;
    }
    // The callers check this count, because a page that showed no texts would otherwise pass
    // without anything having been measured.
    return read;
}

// Strict comparisons, so rectangles that only share an edge do not overlap: one from x 0 to 10 and
// one from x 10 to 20 are side by side.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// The game's window drawn for real (OpenGL through SDL's offscreen driver, no display): the
// game screen of the second level, written to a PNG and read back, shows the shelf, the container
// in hand and the pourer carousel where the main camera puts them.
class GameScreenRenderTest : public ::testing::Test {
protected:
    static app::Options HiddenWindow(int width = kWidth, int height = kHeight) {
        // The drivers have to be chosen before SDL starts. The tests call this in the session's
        // constructor arguments, so the variables are set before the session exists, and the final
        // 1 overrides values from outside.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        app::Options options;
        options.windowWidth = width;
        options.windowHeight = height;
        options.hiddenWindow = true;
        return options;
    }

    // The scene drawn as it stands, through a PNG file as a person would get it. The sessions draw
    // only these frames: drawing every frame of a play in software costs far more than the play.
    std::shared_ptr<engine::Texture> FrameThroughPng(engine::RenderSystem& render,
                                                     const std::string& name = "game-screen") {
        // Needed because the sessions have their drawing switched off: without it there would be
        // no picture of the present state to capture.
        render.DrawNow();
        engine::PixelImage frame;
        EXPECT_TRUE(render.CaptureFrame(frame));
        // The name keeps the pictures of one test apart, so a later frame does not overwrite an
        // earlier one.
        const std::filesystem::path file = m_output.Path() / (name + ".png");
        EXPECT_TRUE(engine::WritePng(file, frame));
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        auto decoded = engine::DecodeTexture(bytes, "game-screen");
        EXPECT_TRUE(decoded.Ok()) << decoded.ErrorText();
        // Null when the picture could not be decoded, so callers assert the result before they
        // read pixels from it.
        return decoded ? *decoded : nullptr;
    }

    // The frame's pixel where a camera (the main one when none) shows a world point.
    static engine::Color32 PixelAt(const engine::Texture& frame, const engine::Vector3& world,
                                   const engine::Camera* camera = nullptr) {
        // The camera must be the one that draws the object: the carousel's pourers are seen
        // through their own camera, and the main one would lead to a different pixel.
        const engine::Vector3 screen =
            (camera ? camera : engine::Camera::Main())->WorldToScreenPoint(world);
        const int x = static_cast<int>(screen.x);
        // Flips the row: in a frame 480 high, screen y 0 is row 479 and y 100 is row 379.
        const int y = frame.GetHeight() - 1 - static_cast<int>(screen.y);
        EXPECT_TRUE(x >= 0 && x < frame.GetWidth() && y >= 0 && y < frame.GetHeight())
            << "(" << world.x << ", " << world.y << ", " << world.z << ") is off the screen";
        // A point off the screen has already failed the expectation above. Clamping lets the test
        // go on without reading outside the picture.
        return frame.GetPixel(std::clamp(x, 0, frame.GetWidth() - 1),
                              std::clamp(y, 0, frame.GetHeight() - 1));
    }

    // The corners of the shelf's front, drawn as the shelf's renderers span it.
    static std::vector<engine::Vector3> ShelfFrontCorners(const Shelf& shelf) {
        // The box starts as the first renderer's bounds and grows from there. Merging into the
        // default-made box instead would take that box into the result as well.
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
        // All four take the low z, which is the shelf's front side, and differ only in x and y.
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
        // A quarter of each of the four corners adds up to their average, the middle of the front.
        // It gives the direction in which to step inwards from each corner.
        engine::Vector3 middle{};
        for (const engine::Vector3& corner : corners) {
            middle = middle + corner * 0.25f;
        }
        for (const engine::Vector3& corner : corners) {
            const engine::Vector3 screen = camera->WorldToScreenPoint(corner);
            // Compares with the small frame's size, so this check fits only sessions opened with
            // the default window.
            EXPECT_TRUE(screen.x >= 0.0f && screen.x < kWidth && screen.y >= 0.0f &&
                        screen.y < kHeight)
                << "a shelf corner is off the screen at (" << screen.x << ", " << screen.y << ")";
            // Just inside the corner, on the shelf's frame.
            const engine::Vector3 inside = corner + (middle - corner) * 0.04f;
            const engine::Color32 pixel = PixelAt(frame, inside);
            // The brown shelf has clearly more red than blue, while a crate is painted blue, so a
            // crate lying over the corner fails here. The margin of 20 also rules out greys.
            EXPECT_GT(pixel.r, pixel.b + 20) << "the shelf's corner near (" << screen.x << ", "
                                             << screen.y << ") is hidden: drawn (" << int(pixel.r)
                                             << ", " << int(pixel.g) << ", " << int(pixel.b) << ")";
        }
    }

    // Boots through the splash into the first level's play; skipped without OpenGL when
    // CRATELOFT_ALLOW_NO_GL is set.
    static void PlayUntilTheGameScreen(GameSession& session) {
        // Without a window the test fails unless the variable allows a skip. Both macros return
        // from this function alone, so the calling test must check for a skip or a fatal failure
        // itself before it uses the session.
        if (!session.IsReady()) {
            if (std::getenv("CRATELOFT_ALLOW_NO_GL")) {
                GTEST_SKIP() << "no OpenGL window";
            }
            FAIL() << "no OpenGL 3.3 window through the offscreen driver";
        }
        // Switched off before the boot, so that the frames of the splash and of the start of play
        // are not drawn either.
        session.GetRender()->SetDrawsEveryFrame(false);
        ASSERT_TRUE(session.BootThroughSplash(10.0, 1));
        testing_support::LevelPlayer player(session.Player());
        ASSERT_TRUE(player.WaitForPlay()) << player.LastFailure();
    }

    testing_support::TempFolder m_device;
    // The pictures go to a folder of their own, apart from the game's saved data.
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
    session.GetRender()->SetDrawsEveryFrame(false);
    ASSERT_TRUE(session.BootThroughSplash(10.0, 1));
    testing_support::LevelPlayer player(session.Player());
    ASSERT_TRUE(player.WaitForPlay()) << player.LastFailure();
    const ItemScroll* carousel = engine::FindObjectOfType<ItemScroll>();
    ASSERT_NE(carousel, nullptr);
    // The carousel slides in after play has started. A picture taken before it rests at its shown
    // height could miss the pourer that is looked for below.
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

    // Taken at the middle of the third row from the top, as the colour that the crate, the shelf
    // and the pourer must all stand out from.
    const engine::Color32 background = frame->GetPixel(kWidth / 2, 2);
    ContainerManager* containers = ContainerManager::Instance();
    const Container* container = containers->ActiveContainer();
    ASSERT_NE(container, nullptr);
    const engine::Color32 crate = PixelAt(*frame, container->GetCollider()->GetBounds().center);
    // On the shelf's back panel, over the top row's right cell, where no sticker is printed.
    const ShelfCell* cell = containers->CurrentShelf()->GetShelfAreas().front()->Cell({2, 1});
    ASSERT_NE(cell, nullptr);
    const engine::Vector3 cellPoint = cell->GetTransform()->GetPosition();
    // The offset leads from the cell's own position up and along z to the back panel. It belongs
    // to the shelf's measurements, so a reshaped shelf may need another one.
    const engine::Color32 shelf = PixelAt(*frame, cellPoint + engine::Vector3{0.0f, 1.4f, 1.3f});

    // All three pairs are compared, because a crate and a shelf that both differ from the
    // background could still look alike.
    EXPECT_GT(Difference(crate, background), 60) << "the container is drawn";
    EXPECT_GT(Difference(shelf, background), 60) << "the shelf is drawn";
    EXPECT_GT(Difference(crate, shelf), 60) << "the container stands out from the shelf";
    // The crates are painted blue, the shelf brown.
    EXPECT_GT(crate.b, crate.r);
    // Together with the crate's test this tells the two apart by hue, so swapped or missing paint
    // is noticed even when the differences are large enough.
    EXPECT_GT(shelf.r, shelf.b);

    // The first pourer of the carousel, seen through the pourer camera over the game view.
    ASSERT_FALSE(carousel->GetUiPourers().empty());
    const UiPourer* pourer = carousel->GetUiPourers().front().Get();
    ASSERT_NE(pourer, nullptr);
    const engine::Vector3 boxCentre =
        pourer->GetGameObject()->GetComponentInChildren<engine::Collider>()->GetBounds().center;
    // Read through the pourer camera, since the carousel is not placed for the main camera's view.
    const engine::Color32 box = PixelAt(*frame, boxCentre, CameraManager::Instance()->GetUiCam());
    EXPECT_GT(Difference(box, background), 60) << "the carousel's pourer is drawn";
    // The level's first item kind is fruit, whose box is painted green.
    EXPECT_GT(box.g, box.r);
    // Green has to lead both red and blue, which the blue of the crates and the brown of the shelf
    // would not satisfy.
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
    session.GetRender()->SetDrawsEveryFrame(false);
    // The fifth level stands on the widest shelf and brings a 2 x 2 crate, the largest kind,
    // first.
    ASSERT_TRUE(session.BootThroughSplash(10.0, 4));
    testing_support::ScriptedPlayer& finger = session.Player();
    testing_support::LevelPlayer player(finger);
    ASSERT_TRUE(player.WaitForPlay()) << player.LastFailure();
    testing_support::LevelOutcome outcome;
    ContainerManager* containers = ContainerManager::Instance();
    // This and the crate's size are preconditions: if the level list changed, the test would
    // otherwise go on to measure a narrower shelf or a smaller crate and prove nothing about the
    // largest.
    ASSERT_EQ(containers->CurrentShelf()->GetShelfAreas().front()->Columns(), 4);
    Container* crate = containers->ActiveContainer();
    ASSERT_EQ(crate->Data()->cellSizeX * crate->Data()->cellSizeY, 4) << "the 2 x 2 crate";
    // The crate is measured full, so pieces that rise above its rim count as cover too.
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
    // There is no value when the crate's centre cannot be pressed on the screen, and the next line
    // needs a real point.
    ASSERT_TRUE(grip.has_value());
    finger.Press(*grip);
    // The press is held for a while before the finger moves, and the drag is confirmed first:
    // otherwise the second picture would only show the gameplay view again.
    finger.Frames(15);
    ASSERT_TRUE(crate->IsDragging());
    // A lift of 0.15 x 480 = 72 pixels. The 60 frames after it let the view and the crate come to
    // rest before the picture is taken.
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

TEST_F(GameScreenRenderTest, TheTutorialsTextsStandOutAndTheScrollHintLeavesUndoFree) {
    // At the program's own window size, so that the letters are drawn as a player sees them.
    GameSession session(m_device.Path(), HiddenWindow(kProgramWidth, kProgramHeight));
    if (!session.IsReady()) {
        if (std::getenv("CRATELOFT_ALLOW_NO_GL")) {
            GTEST_SKIP() << "no OpenGL window";
        }
        FAIL() << "no OpenGL 3.3 window through the offscreen driver";
    }
    session.GetRender()->SetDrawsEveryFrame(false);
    ASSERT_TRUE(session.BootThroughSplash());
    testing_support::ScriptedPlayer& finger = session.Player();
    testing_support::LevelPlayer player(finger);
    ASSERT_TRUE(player.WaitForPlay()) << player.LastFailure();
    finger.Wait(0.5);
    {
        SCOPED_TRACE("the tutorial's first page");
        const std::shared_ptr<engine::Texture> frame =
            FrameThroughPng(*session.GetRender(), "tutorial");
        ASSERT_NE(frame, nullptr);
        // At least four texts must have been measured, so a tutorial page that did not show its
        // texts fails even though none was illegible.
        EXPECT_GE(ExpectEveryShownTextLegible(*frame), 4) << "the level, undo, coins and the hint";
    }

    // The tutorial shows the scroll hint while the lit pourer is near a side of the screen (with
    // this game's three pourers the carousel never takes it that far): shown here as it would be.
    engine::GameObject* hint = nullptr;
    // The hint is looked up among the loaded objects, since it is not shown at this point. The
    // visitor returns true to go on and false once the hint is found, which ends the search.
    engine::Engine::Current().VisitLoadedObjects([&hint](engine::GameObject& object) {
        if (object.GetName() == "ScrollHint") {
            hint = &object;
        }
        return hint == nullptr;
    });
    ASSERT_NE(hint, nullptr);
    hint->SetActive(true);
    // Lets the newly shown hint be updated before its rectangles are read and the picture is
    // drawn.
    finger.Frames(2);

    SCOPED_TRACE("the scroll hint");
    const std::shared_ptr<engine::Texture> frame =
        FrameThroughPng(*session.GetRender(), "scroll-hint");
    ASSERT_NE(frame, nullptr);
    ExpectEveryShownTextLegible(*frame);
    engine::GameObject* undo = testing_support::ScriptedPlayer::FindShownButton("UndoButton");
    ASSERT_NE(undo, nullptr);
    const engine::Rect undoArea = engine::RectTransform::Of(*undo).GetWorldRect();
    // Each part is compared on its own, because a child can reach beyond the rectangle of its
    // parent.
    for (const engine::RectTransform* part :
         hint->GetComponentsInChildren<engine::RectTransform>()) {
        EXPECT_FALSE(Overlap(part->GetWorldRect(), undoArea))
            << part->GetGameObject()->GetName() << " of the scroll hint lies over Undo";
    }
    // Undo is drawn as its own button: its middle shows the button's red.
    const engine::Color32 middle = frame->GetPixel(
        static_cast<int>(undoArea.x + undoArea.width * 0.25f),
        frame->GetHeight() - 1 - static_cast<int>(undoArea.y + undoArea.height * 0.5f));
    // Read a quarter of the way across at half the height. Red must lead green by more than 40, so
    // a pale or grey cover over the button would not pass.
    EXPECT_GT(middle.r, middle.g + 40)
        << "Undo drawn (" << int(middle.r) << ", " << int(middle.g) << ", " << int(middle.b) << ")";
}

// The shop from the game screen, played by taps: with 2000 coins it opens on the lamps (the globe
// lamp at $1,500 is the dearest affordable item), its texts read, its grid stays inside its
// window; buying the globe lamp equips it, and back on the game screen the globe stands in the
// world where the plain lamp stood.
TEST_F(GameScreenRenderTest, TheShopBuysADecorationThatThenStandsInTheWorld) {
    GameSession session(m_device.Path(), HiddenWindow(kProgramWidth, kProgramHeight));
    PlayUntilTheGameScreen(session);
    // A skip or a fatal failure inside the helper ended only the helper. Without this return the
    // test would go on with a session that has no window or no running play.
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    testing_support::LevelPlayer player(session.Player());
    testing_support::ScriptedPlayer& finger = session.Player();
    EXPECT_EQ(testing_support::ScriptedPlayer::FindShownButton("ShopButton"), nullptr)
        << "no shop while a crate is in hand";
    testing_support::LevelOutcome outcome;
    // Shelves the crate without filling it, which is enough to free the hand so that the shop
    // button can appear.
    ASSERT_TRUE(player.PlaceActiveContainer(outcome)) << player.LastFailure();
    // Set before the shop is opened, because its first tab depends on what the player can afford:
    // 2000 covers the lamp at 1500.
    QvGameplay::BaseBank::Instance()->OverrideMoney(2000);
    ASSERT_TRUE(finger.RunUntil(
        [] { return testing_support::ScriptedPlayer::FindShownButton("ShopButton") != nullptr; },
        testing_support::LevelPlayer::kPatienceFrames));

    ASSERT_TRUE(finger.TapButton("ShopButton"));
    finger.Wait(0.5);
    auto* shop = engine::FindObjectOfType<ObjectCustomisationScreen>();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->CurrentTab(), nullptr);
    EXPECT_EQ(shop->CurrentTab()->categoryData()->clientID, "lamps");
    const std::shared_ptr<engine::Texture> page = FrameThroughPng(*session.GetRender(), "shop");
    ASSERT_NE(page, nullptr);
    EXPECT_GT(ExpectEveryShownTextLegible(*page), 8);
    const engine::Rect window =
        engine::RectTransform::Of(*shop->GetTransform()->Find("Items")->GetGameObject())
            .GetWorldRect();
    // Only the upper and lower edges are compared with the window.
    for (const auto& button : shop->SpawnedButtons()) {
        const engine::Rect rect =
            engine::RectTransform::Of(*button->GetGameObject()).GetWorldRect();
        EXPECT_TRUE(rect.y >= window.y && rect.y + rect.height <= window.y + window.height)
            << button->GetGameObject()->GetName() << " reaches out of the item window";
    }

    // Found by its id and not by its place in the grid, so a new order of the items does not make
    // the test buy another one.
    ObjectCustomisationUIItem* globe = nullptr;
    for (const auto& button : shop->SpawnedButtons()) {
        if (button->CustomisationItemData()->clientID == "lamp_globe") {
            globe = button.Get();
        }
    }
    ASSERT_NE(globe, nullptr);
    const std::optional<engine::Vector2> globePoint =
        testing_support::ScriptedPlayer::ScreenPointOf(*globe->GetGameObject());
    ASSERT_TRUE(globePoint.has_value());
    finger.Tap(*globePoint);
    finger.Wait(1.0);
    // 2000 less the price of 1500. One tap both pays and equips, so the state on the button is
    // checked along with the money.
    EXPECT_EQ(QvGameplay::BaseBank::Instance()->Money(), 500);
    EXPECT_EQ(globe->ShownState(), "Equipped");
    FrameThroughPng(*session.GetRender(), "shop-bought");

    ASSERT_TRUE(finger.TapButton("BackButton"));
    finger.Wait(0.5);
    EXPECT_EQ(engine::FindObjectOfType<ObjectCustomisationScreen>(), nullptr);
    const auto* manager = QvGameplay::ObjectCustomisationManager::Instance();
    // The fern was not bought here and must still be equipped: the new lamp takes the place of the
    // old lamp and leaves the other category alone.
    EXPECT_THAT(manager->GetEquippedItemsClientIDs(),
                testing::UnorderedElementsAre("plant_fern", "lamp_globe"));
    const auto* controller = engine::FindObjectOfType<QvGameplay::ObjectCustomisationController>();
    ASSERT_NE(controller, nullptr);
    engine::Transform* decorations = controller->GetTransform();
    // Both lamps stay in the scene as children of the controller, and equipping switches their
    // active flags. Checking both catches two lamps standing in one place.
    EXPECT_TRUE(decorations->Find("GlobeLamp")->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(decorations->Find("PlainLamp")->GetGameObject()->IsActiveSelf());
    const std::shared_ptr<engine::Texture> world = FrameThroughPng(*session.GetRender(), "world");
    ASSERT_NE(world, nullptr);
    const engine::Color32 globeLamp =
        PixelAt(*world, decorations->Find("GlobeLamp/Globe")->GetPosition());
    // The three channels together must exceed 510, an average above 170 each, while pure white
    // would give 765. The margin leaves room for shading on the globe.
    EXPECT_GT(globeLamp.r + globeLamp.g + globeLamp.b, 3 * 170) << "the white globe is drawn";
}

// The meta-game's pop-ups over the game screen: their texts read and their picture is drawn.
TEST_F(GameScreenRenderTest, TheCosmeticPopUpShowsTheWonCosmeticLegibly) {
    GameSession session(m_device.Path(), HiddenWindow(kProgramWidth, kProgramHeight));
    PlayUntilTheGameScreen(session);
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    auto kite = engine::Resources::Load<QvGameplay::CosmeticData>("Configs/Cosmetics/Kite");
    ASSERT_NE(kite, nullptr);
    auto* popup = QvCore::UI::PopUpBase::ShowPopup<QvGameplay::PopUpCosmeticUnlock>(
        QvGameplay::PopUpCosmeticUnlock::PREFAB_NAME);
    ASSERT_NE(popup, nullptr);
    popup->Config(kite, {}, false, false);
    session.Player().Wait(0.5);
    const std::shared_ptr<engine::Texture> frame =
        FrameThroughPng(*session.GetRender(), "cosmetic-unlock");
    ASSERT_NE(frame, nullptr);
    // Limited to the pop-up's own texts, since those of the game screen behind it may be covered.
    // The exact count also catches a text that is missing or one too many.
    EXPECT_EQ(ExpectEveryShownTextLegible(*frame, popup->GetGameObject()), 3)
        << "title, name and button";
    EXPECT_EQ(popup->m_displayName->GetText(), "Kite");
    const engine::Rect icon =
        engine::RectTransform::Of(*popup->m_displayImage->GetGameObject()).GetWorldRect();
    const PixelBox box = PixelsOf(icon, *frame);
    // A pixel just inside the icon's upper left corner stands for the backdrop, on the
    // understanding that the picture leaves its corner free.
    const engine::Color32 backdrop = frame->GetPixel(box.left + 2, box.top + 2);
    int drawn = 0;
    // Every fourth pixel each way is enough: more than 20 differing samples stand for about 320
    // pixels of picture, which stray edge pixels would hardly reach.
    for (int y = box.top; y < box.bottom; y += 4) {
        for (int x = box.left; x < box.right; x += 4) {
            drawn += Difference(frame->GetPixel(x, y), backdrop) > 60 ? 1 : 0;
        }
    }
    EXPECT_GT(drawn, 20) << "the cosmetic's picture is drawn";
}

TEST_F(GameScreenRenderTest, TheProgressRewardPopUpShowsTheFillAndThenTheOffer) {
    GameSession session(m_device.Path(), HiddenWindow(kProgramWidth, kProgramHeight));
    PlayUntilTheGameScreen(session);
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    using QvGameplay::ProgressRewardManager;
    QvGameplay::ProgressRewardRules rules;
    rules.progressTowardsRewardDefault = 30;
    rules.fillLerpTime = 200;
    rules.isEnabled = true;
    rules.useRewardAd = true;
    // Applied before a pop-up is made, so that both rounds below use a step of 30 whatever the
    // game's own settings say.
    ProgressRewardManager::Instance()->ApplySettings(rules);
    auto kite = engine::Resources::Load<QvGameplay::CosmeticData>("Configs/Cosmetics/Kite");
    ASSERT_NE(kite, nullptr);

    // One start for each outcome: 40 + 30 stops at 70 per cent, while 80 + 30 passes the end and
    // is shown as 100.
    for (const float start : {40.0f, 80.0f}) {
        ProgressRewardManager::SetNewProgressForClientID(kite->clientID, start);
        auto* popup = QvCore::UI::PopUpBase::ShowPopup<QvGameplay::PopUpProgressReward>(
            QvGameplay::PopUpProgressReward::PREFAB_NAME);
        ASSERT_NE(popup, nullptr);
        popup->Config(0, {}, *kite);
        // Long enough for the fill to finish and, in the full case, for the buttons to come up,
        // since both are read from the picture.
        session.Player().Wait(1.4);
        const bool full = start > 50.0f;
        const std::shared_ptr<engine::Texture> frame =
            FrameThroughPng(*session.GetRender(), full ? "progress-full" : "progress-filling");
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(popup->FillView()->m_progressDisplayText->GetText(), full ? "100%" : "70%");
        // Title and percentage; full, the claim and no-thanks buttons too.
        EXPECT_EQ(ExpectEveryShownTextLegible(*frame, popup->GetGameObject()), full ? 4 : 2);
        // Closed and given time to go before the next round, so that two pop-ups never stand on
        // top of each other.
        popup->Close(false);
        session.Player().Wait(0.3);
    }
}

TEST_F(GameScreenRenderTest, ThePrizeBoxShowsNineChestsThreeKeysAndTheOpenedPrizes) {
    GameSession session(m_device.Path(), HiddenWindow(kProgramWidth, kProgramHeight));
    PlayUntilTheGameScreen(session);
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    auto* box = QvCore::UI::PopUpBase::ShowPopup<QvGameplay::PopUpPrizeBox>(
        QvGameplay::PopUpPrizeBox::PREFAB_NAME);
    ASSERT_NE(box, nullptr);
    // One amount for each of the nine chests. The top prize, 1500, is the last.
    box->Config({10, 20, 30, 40, 30, 40, 30, 40, 1500});
    session.Player().Wait(0.5);
    ASSERT_EQ(box->Cells().size(), 9u);
    const std::shared_ptr<engine::Texture> fresh =
        FrameThroughPng(*session.GetRender(), "prize-box");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(ExpectEveryShownTextLegible(*fresh, box->GetGameObject()), 2) << "title, top prize";
    const engine::Rect panel =
        engine::RectTransform::Of(*box->GetTransform()->Find("Panel")->GetGameObject())
            .GetWorldRect();
    // Unlike the shop's grid, each chest is checked on all four sides.
    for (const auto& cell : box->Cells()) {
        const engine::Rect rect = engine::RectTransform::Of(*cell->GetGameObject()).GetWorldRect();
        EXPECT_TRUE(rect.x >= panel.x && rect.x + rect.width <= panel.x + panel.width &&
                    rect.y >= panel.y && rect.y + rect.height <= panel.y + panel.height)
            << "a chest reaches out of the panel";
    }

    for (const int chest : {0, 4, 8}) {
        // Presses the chests directly instead of tapping the screen: this test is about what the
        // opened chests show. Three presses use up the three keys.
        box->Cells()[chest]->OnPress();
    }
    session.Player().Wait(0.8);
    const std::shared_ptr<engine::Texture> opened =
        FrameThroughPng(*session.GetRender(), "prize-box-opened");
    ASSERT_NE(opened, nullptr);
    // The amounts go by the order of opening and not by the chest's place: chests 0, 4 and 8 take
    // the first three values, 10, 20 and 30, so the last chest shows $30 and not 1500.
    EXPECT_EQ(box->Cells()[8]->m_prizeAmount->GetText(), "$30");
    // Title, top prize, three amounts, more keys and collect.
    EXPECT_EQ(ExpectEveryShownTextLegible(*opened, box->GetGameObject()), 7);
    box->Close(false);
    session.Player().Wait(0.3);
}

}  // namespace

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "engine/render/RenderSystem.h"
#include "engine/resource/Resources.h"
#include "game/config/Layers.h"
#include "support/EngineTest.h"

namespace {

class RenderSetUpTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        app::ShutDownGame();
        EngineTest::TearDown();
    }
};

// The program's render set-up creates the pipeline's screen grab from its asset, so every camera
// copies the screen for the materials of the TransparentFX layer.
TEST_F(RenderSetUpTest, TheGameGrabsTheScreenForTheTransparentEffects) {
    engine::Resources::SetRootFolder(engine::LocateResourceRoot());
    app::Options options;
    options.headless = true;
    engine::RenderSystem* render = app::PrepareGame(GetEngine(), options);
    ASSERT_NE(render, nullptr);
    ASSERT_EQ(render->GetGrabPasses().size(), 1u);
    EXPECT_EQ(render->GetGrabPasses().front().textureName, "_GrabPassTransparent");
    EXPECT_EQ(render->GetGrabPasses().front().layerMask,
              static_cast<std::uint32_t>(Layers::TRANSPARENT_FX_MASK));
}

}  // namespace

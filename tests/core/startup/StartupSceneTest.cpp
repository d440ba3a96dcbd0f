/*
 * Builds the start-up scene into the active scene and checks that its object carries the
 * bootstrap, sits in the persistent scene and has registered the core, then runs three frames and
 * quits the engine.
 */
#include "core/startup/StartupScene.h"

#include "core/startup/BootstrapFixture.h"

namespace {

using StartupSceneTest = core_test::BootstrapTest;

TEST_F(StartupSceneTest, TheStartUpSceneBootsTheFrameworkWithItsSplashAndPersistsItsStartUpObject) {
    engine::GameObject* startup = QvCore::BuildStartupScene(*GetEngine().GetActiveScene());

    ASSERT_NE(startup->GetComponent<QvCore::Bootstrap>(), nullptr);
    EXPECT_EQ(startup->GetScene(), &GetEngine().GetPersistentScene());
    EXPECT_TRUE(QvCore::Umbrella::Core().IsRegistered());
    EXPECT_TRUE(startup->GetComponent<QvCore::Bootstrap>()->m_splashInterface);
    EXPECT_EQ(m_log.Count("SplashCompleted(false)"), 0);
    Frames(3);
    GetEngine().Quit();
}

}  // namespace

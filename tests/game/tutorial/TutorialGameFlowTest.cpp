#include <gmock/gmock.h>

#include "game/containers/Container.h"
#include "game/flow/GameFlowFixture.h"
#include "game/tutorial/FTUEManager.h"

namespace {

// The game flow at the first level, its first container coming in as the container manager
// brings it (ContainerSelected).
class TutorialGameFlowTest : public flow_test::GameFlowFixture {
protected:
    TutorialGameFlowTest() {
        GameManager::Parts().triggerNextContainer = [this] {
            trace.Add("Containers.TriggerNext");
            GameplayEvents::ContainerSelected().Raise(*m_container);
            return true;
        };
        m_container = engine::GameObject::Create("Crate")->AddComponent<Container>();
    }

private:
    Container* m_container = nullptr;
};

TEST_F(TutorialGameFlowTest, WhileWaitingForTheTapTheCarouselStaysHidden) {
    StartMainScene();
    ASSERT_TRUE(RunUntil("Containers.TriggerNext"));
    EXPECT_TRUE(FTUEManager::Instance()->IsWaitingToShowItems());
    Frames(24);  // three more seconds
    EXPECT_EQ(trace.Count("ToggleScrolling(true)"), 0) << "not after the start delay either";

    Tap();
    EXPECT_EQ(trace.Count("ToggleScrolling(true)"), 1);
    Tap();
    EXPECT_EQ(trace.Count("ToggleScrolling(true)"), 1);
}

}  // namespace

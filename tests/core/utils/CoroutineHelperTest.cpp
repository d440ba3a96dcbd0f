/*
 * Checks that CoroutineHelper runs a routine on an object in the persistent scene and that a
 * stopped routine makes no further progress.
 */
#include "core/utils/CoroutineHelper.h"

#include "core/CoreTest.h"
#include "engine/routine/Waits.h"

namespace {

using QvCore::Utils::CoroutineHelper;

class CoroutineHelperTest : public core_test::CoreTest {
protected:
    engine::Routine CountFrames(int* frames) {
        while (true) {
            ++*frames;
            co_await engine::WaitForFrame{};
        }
    }
};

TEST_F(CoroutineHelperTest, RunsRoutinesOnThePersistentHelperUntilStopped) {
    int frames = 0;
    const engine::RoutineHandle handle = CoroutineHelper::Instance()->Run(CountFrames(&frames));
    Frames(3);
    CoroutineHelper::Instance()->Stop(handle);
    Frames(3);

    // The routine counts once as it starts and once in each of three frames; the frames after Stop
    // add nothing.
    EXPECT_EQ(frames, 4);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(engine::GameObject::Find("QvCore.Utils.CoroutineHelper")->GetScene(),
              &GetEngine().GetPersistentScene());
}

}  // namespace

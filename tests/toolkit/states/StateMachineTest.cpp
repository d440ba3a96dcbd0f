/*
 * Checks when the state machine runs its callbacks and how it tracks the current state, the last
 * one and the time spent in it. SetState only notes a request; the next Update carries it out by
 * exiting the old state, entering the new one and updating it in the same call. The fixture
 * registers callbacks that append their name and state number to calls, so a test can compare the
 * whole order at once.
 */
#include "toolkit/states/StateMachine.h"

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "support/EngineTest.h"

namespace {

using QvGameplay::StateMachine;
using testing::ElementsAre;
using testing::IsEmpty;

// Count is no state; it tells the machine how many there are.
enum class Mode { Idle, Walk, Run, Count };

class StateMachineTest : public testing_support::EngineTest {
protected:
    StateMachineTest() {
        for (Mode mode : {Mode::Idle, Mode::Walk, Mode::Run}) {
            const std::string name = std::to_string(static_cast<int>(mode));
            // The callbacks are passed in the order enter, update, exit, fixed update.
            machine.RegisterState(
                mode, [this, name] { calls.push_back("enter" + name); },
                [this, name] { calls.push_back("update" + name); },
                [this, name] { calls.push_back("exit" + name); },
                [this, name] { calls.push_back("fixed" + name); });
        }
        // One frame passes so that the frame time is set when the tests call Update by hand.
        Frames(1);
    }

    StateMachine machine{Mode::Count};
    std::vector<std::string> calls;
};

TEST_F(StateMachineTest, NothingRunsBeforeAState) {
    machine.Update();
    machine.FixedUpdate();
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_EQ(machine.GetState(), -1);
}

// Walk is replaced before any Update, so it leaves no trace, neither in calls nor as the last
// state.
TEST_F(StateMachineTest, OnlyTheLastStateSetBeforeAnUpdateIsEntered) {
    machine.SetState(Mode::Walk);
    machine.SetState(Mode::Run);
    EXPECT_EQ(machine.GetState(), -1);
    machine.Update();
    machine.SetState(Mode::Idle);
    machine.Update();
    EXPECT_THAT(calls, ElementsAre("enter2", "update2", "exit2", "enter0", "update0"));
    EXPECT_TRUE(machine.IsState(Mode::Idle));
    EXPECT_EQ(machine.GetLastState(), 2);
}

TEST_F(StateMachineTest, TheSameStateAgainNeitherExitsNorEnters) {
    machine.SetState(Mode::Walk);
    machine.Update();
    machine.FixedUpdate();
    machine.SetState(Mode::Walk);
    machine.Update();
    EXPECT_THAT(calls, ElementsAre("enter1", "update1", "fixed1", "update1"));
    // Time in the state goes on: two frames and one physics step.
    EXPECT_FLOAT_EQ(machine.GetStateTime(), 0.02f);
    EXPECT_FLOAT_EQ(machine.GetStateTimeFixed(), 0.02f);
}

// With a count of three, valid states are 0 to 2. The refused requests leave nothing pending, so
// the Update after them runs no callback.
TEST_F(StateMachineTest, StatesOutsideTheCountAreRefused) {
    engine::ScopedLogCapture log;
    machine.SetState(3);
    machine.SetState(-1);
    machine.RegisterState(7, [] {});
    machine.Update();
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);
}

// Appends one letter for each call, so the string shows both which operations ran and in what
// order.
class Door final : public QvGameplay::IState {
public:
    void OnEnter() override { log += "E"; }
    void OnUpdate() override { log += "U"; }
    void OnFixedUpdate() override { log += "F"; }
    void OnExit() override { log += "X"; }
    std::string log;
};

TEST_F(StateMachineTest, AnInterfaceSuppliesTheFourOperations) {
    Door door;
    // The second argument turns on the Info messages checked at the end.
    StateMachine doors(2, true);
    // The machine calls this very object, as the letters in door.log show, so it has to live as
    // long as the machine uses it.
    doors.RegisterState(1, door);
    engine::ScopedLogCapture log;
    doors.SetState(1);
    doors.Update();
    doors.FixedUpdate();
    // State 0 has nothing registered; entering it is still allowed and exits the door.
    doors.SetState(0);
    doors.Update();
    EXPECT_EQ(door.log, "EUFX");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "SET From -1 to 1"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "From 1 to 0"));
}

}  // namespace

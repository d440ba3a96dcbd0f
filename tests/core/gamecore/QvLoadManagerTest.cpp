#include "core/gamecore/QvLoadManager.h"

#include "core/gamecore/QvLoadEvents.h"
#include "core/startup/FakeServices.h"

namespace {

using QvGameCore::LoadGame::QvLoadEvents;
using QvGameCore::LoadGame::QvLoadManager;

class QvLoadManagerTest : public core_test::CoreTest {
protected:
    QvLoadManagerTest()
        : m_closed(QvLoadEvents::LoadScreenClosedEvent(),
                   QvLoadEvents::LoadScreenClosedEvent().Subscribe([this] { ++m_closedCount; })) {}

    QvLoadManager m_manager;
    int m_closedCount = 0;
    QvCore::Events::ScopedSubscription m_closed;
};

TEST_F(QvLoadManagerTest, RegisteringTwiceKeepsOneEntry) {
    const int splash = 0;
    m_manager.AddObject(&splash);
    m_manager.AddObject(&splash);
    EXPECT_EQ(m_manager.GetRegisteredCount(), 1u);
}

TEST_F(QvLoadManagerTest, TheLoadClosesWhenTheLastObjectUnregistersAndAgainOnAnyLaterEmptyCheck) {
    const int splash = 0;
    const int settingsWait = 0;
    m_manager.AddObject(&splash);
    m_manager.AddObject(&settingsWait);

    m_manager.UnregisterObject(&splash);
    EXPECT_EQ(m_closedCount, 0);
    m_manager.UnregisterObject(&settingsWait);
    EXPECT_EQ(m_closedCount, 1);
    m_manager.UnregisterObject(&settingsWait);
    EXPECT_EQ(m_closedCount, 2);
}

TEST_F(QvLoadManagerTest, InitialisingWithoutALoadingScreenTriesTheTrackingPopUpAtOnce) {
    core_test::CallLog log;
    core_test::FakeServices fakes(&log);
    QvCore::Umbrella::InitialiseCoreUmbrella(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                             nullptr, nullptr, fakes.idfa);
    m_manager.Initialise(nullptr, nullptr);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"QvIDFAManager.TryShowIDFAPopUp"}));
}

}  // namespace

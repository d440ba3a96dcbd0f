/*
 * Drives a node manager's edit-mode coroutine to its end from ordinary synchronous code and turns
 * what happened into a RunReport. The constructor hands each node's callback a delegate; Run()
 * then starts the coroutine on a temporary component and steps engine frames until that component
 * says it is done. The component only carries the end state out of the coroutine, while the
 * verdict of each test is read afterwards from the nodes and their delegates.
 */
#include "tools/unittests/UnitTestRunner.h"

#include <exception>
#include <utility>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Engine.h"

namespace unittests {

using QvCore::UnitTest::QvUnitTestGroupMap;
using QvCore::UnitTest::QvUnitTestNodeInfo;
using QvCore::UnitTest::QvUnitTestNodeManager;
using QvCore::UnitTest::UnitTestType;

// Awaits the edit-mode run and keeps what its exception said.
class UnitTestRunHost final : public engine::Behaviour {
    ENGINE_COMPONENT(UnitTestRunHost, "UnitTests.UnitTestRunHost")
public:
    engine::Routine AwaitRun(QvUnitTestNodeManager* manager) {
        try {
            co_await manager->RunAllMethodsEdit();
        } catch (const std::exception& error) {
            // Copied into a member because the exception may be gone once the handler ends, while
            // Run() reads the text after its frame loop.
            m_error = error.what();
            m_threw = true;
        } catch (...) {
            m_error = "an exception that is not a std::exception";
            m_threw = true;
        }
        // Reached after a throw as well, so the frame loop stops in both cases.
        m_done = true;
    }

    bool IsDone() const { return m_done; }
    bool Threw() const { return m_threw; }
    const std::string& GetError() const { return m_error; }

private:
    bool m_done = false;
    bool m_threw = false;
    std::string m_error;
};

UnitTestRunner::UnitTestRunner(QvUnitTestNodeManager& manager, int frameLimit)
    : m_manager(manager), m_frameLimit(frameLimit) {
    AttachDelegates(manager.GetNodeInfoGroupEDIT());
    AttachDelegates(manager.GetNodeInfoGroupPLAY());
}

UnitTestRunner::~UnitTestRunner() {
    // Walks the manager's maps, so the manager has to outlive the runner.
    for (QvUnitTestGroupMap* map :
         {m_manager.GetNodeInfoGroupEDIT(), m_manager.GetNodeInfoGroupPLAY()}) {
        if (!map) {
            continue;
        }
        for (QvUnitTestGroupMap::Group& group : *map) {
            for (QvUnitTestNodeInfo& node : group.nodes) {
                node.GetCallback().Initialise(nullptr);
            }
        }
    }
}

void UnitTestRunner::AttachDelegates(QvUnitTestGroupMap* map) {
    if (!map) {
        return;
    }
    for (QvUnitTestGroupMap::Group& group : *map) {
        for (QvUnitTestNodeInfo& node : group.nodes) {
            // The callback gets a raw pointer, and the unique_ptr keeps that address valid when
            // the vector grows.
            m_delegates.push_back(std::make_unique<NodeDelegate>(node));
            node.GetCallback().Initialise(m_delegates.back().get());
        }
    }
}

std::string UnitTestRunner::NameOf(const QvUnitTestNodeInfo& node) {
    return node.GetGroupName() + "/" + node.GetTestName();
}

RunReport UnitTestRunner::Run() {
    RunReport report;
    engine::GameObject* object = engine::GameObject::Create("UnitTestRunner");
    engine::Ref<UnitTestRunHost> host = object->AddComponent<UnitTestRunHost>();
    host->StartRoutine(host->AwaitRun(&m_manager));
    engine::Engine& engine = engine::Engine::Current();
    // The host is tested again each round because its object may be gone after a frame. A limit of
    // 0 steps no frame.
    while (host && !host->IsDone() && report.framesRun < m_frameLimit) {
        engine.RunFrame();
        ++report.framesRun;
    }

    const QvUnitTestNodeInfo* running = m_manager.GetRunningNode();
    // Threw is checked first because a throw also marks the host done, which the next branch would
    // not catch.
    if (host && host->Threw()) {
        report.outcome = RunOutcome::Threw;
        report.error = host->GetError();
    } else if (!host || !host->IsDone()) {
        report.outcome = RunOutcome::TimedOut;
    }
    if (report.outcome != RunOutcome::Passed && running) {
        report.culprit = NameOf(*running);
    }
    if (host) {
        engine::DestroyImmediate(host->GetGameObject());
    }

    for (const auto& delegate : m_delegates) {
        const QvUnitTestNodeInfo& node = delegate->GetNode();
        if (node.GetUnitTestType() != UnitTestType::EDIT_MODE) {
            ++report.playTestCount;
            continue;
        }
        report.editTests.push_back({node.GetGroupName(), node.GetTestName(),
                                    node.GetOnFinishedCallback(), node.GetOutputCallback(),
                                    delegate->GetFirstFailure()});
        // Only a run still counted as passed is downgraded, so Threw and TimedOut survive.
        if (report.outcome == RunOutcome::Passed && !node.GetOutputCallback()) {
            report.outcome = RunOutcome::Failed;
        }
    }

    // Reached whatever the outcome, so a run that threw or timed out also gets its results
    // written.
    const std::pair<const QvUnitTestGroupMap*, const char*> maps[] = {
        {m_manager.GetNodeInfoGroupEDIT(), EDIT_MODE_TEXT},
        {m_manager.GetNodeInfoGroupPLAY(), PLAY_MODE_TEXT}};
    for (const auto& [map, modeText] : maps) {
        if (map) {
            QvUnitTestNodeManager::SaveToJson(map, modeText);
            report.resultFiles.push_back(QvUnitTestNodeManager::GetResultsFile(modeText));
        }
    }
    return report;
}

int ExitCodeOf(const RunReport& report) {
    return report.outcome == RunOutcome::Passed ? 0 : 1;
}

}  // namespace unittests

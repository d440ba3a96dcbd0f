/*
 * Collects the registered tests, runs the edit-mode ones and writes outcomes to a JSON file. The
 * constructor does all the sorting: tests are ordered by group name, split by mode, gathered into
 * one map per mode and then ordered by priority inside each group. The run and the results file
 * both follow that order. The run is a routine that takes one test at a time and waits for its
 * finished flag before going on.
 */
#include "services/unittest/QvUnitTestNodeManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/utils/FileUtils.h"
#include "engine/codec/JsonTree.h"
#include "engine/device/Culture.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "engine/storage/Paths.h"

namespace QvCore::UnitTest {

QvUnitTestNodeManager::QvUnitTestNodeManager(const QvUnitTestRegistry& registry) {
    GetAllAtributes(registry);
}

QvUnitTestGroupMap* QvUnitTestNodeManager::GetNodeInfoGroupEDIT() {
    return m_nodeInfoGroupEDIT ? &*m_nodeInfoGroupEDIT : nullptr;
}

QvUnitTestGroupMap* QvUnitTestNodeManager::GetNodeInfoGroupPLAY() {
    return m_nodeInfoGroupPLAY ? &*m_nodeInfoGroupPLAY : nullptr;
}

void QvUnitTestNodeManager::GetAllAtributes(const QvUnitTestRegistry& registry) {
    std::vector<QvUnitTestNodeInfo> nodes;
    for (const QvUnitTestMethod& method : registry.GetMethods()) {
        nodes.emplace_back(method);
    }
    // The maps keep groups in order of first appearance, so this sort decides the group order:
    // tests from groups b, a, b end up under a, then b. Being stable, it keeps registration order
    // within a group.
    std::stable_sort(nodes.begin(), nodes.end(), [](const auto& a, const auto& b) {
        return engine::CompareCultureAware(a.GetGroupName(), b.GetGroupName()) < 0;
    });
    std::vector<QvUnitTestNodeInfo> editNodes;
    std::vector<QvUnitTestNodeInfo> playNodes;
    SortNodeInfoList(std::move(nodes), editNodes, playNodes);
    m_nodeInfoGroupEDIT = AddNodeInfoToDictionary(std::move(editNodes));
    m_nodeInfoGroupPLAY = AddNodeInfoToDictionary(std::move(playNodes));
    SortNodeInfoDictionaries();
}

// The list arrives sorted by group name; the stable split keeps that order in both parts.
void QvUnitTestNodeManager::SortNodeInfoList(std::vector<QvUnitTestNodeInfo> nodes,
                                             std::vector<QvUnitTestNodeInfo>& editNodes,
                                             std::vector<QvUnitTestNodeInfo>& playNodes) {
    for (QvUnitTestNodeInfo& node : nodes) {
        // Any type other than EDIT_MODE lands in the play list.
        auto& list = node.GetUnitTestType() == UnitTestType::EDIT_MODE ? editNodes : playNodes;
        list.push_back(std::move(node));
    }
}

std::optional<QvUnitTestGroupMap> QvUnitTestNodeManager::AddNodeInfoToDictionary(
    std::vector<QvUnitTestNodeInfo> nodes) {
    // No tests means no map at all, which the getters turn into nullptr and the run into an
    // immediate end.
    if (nodes.empty()) {
        return std::nullopt;
    }
    QvUnitTestGroupMap map;
    for (QvUnitTestNodeInfo& node : nodes) {
        // GetOrAdd copies the name into a new group before push_back moves the node, so the name
        // is still intact when it is read.
        map.GetOrAdd(node.GetGroupName()).push_back(std::move(node));
    }
    return map;
}

void QvUnitTestNodeManager::SortNodeInfoDictionaries() {
    for (std::optional<QvUnitTestGroupMap>* map : {&m_nodeInfoGroupEDIT, &m_nodeInfoGroupPLAY}) {
        if (!*map) {
            continue;
        }
        for (QvUnitTestGroupMap::Group& group : **map) {
            // Lower numbers run first and ties keep registration order: tests A, B and C with
            // priorities 2, 1 and 1 run as B, C, A.
            std::stable_sort(
                group.nodes.begin(), group.nodes.end(),
                [](const auto& a, const auto& b) { return a.GetPriority() < b.GetPriority(); });
        }
    }
}

engine::Routine QvUnitTestNodeManager::RunAllMethodsEdit() {
    if (!m_nodeInfoGroupEDIT) {
        co_return;
    }
    // The routine holds references into the map while it is suspended, so groups and nodes must
    // not be added, removed or reordered during a run.
    for (QvUnitTestGroupMap::Group& group : *m_nodeInfoGroupEDIT) {
        for (QvUnitTestNodeInfo& node : group.nodes) {
            m_runningNode = &node;
            node.GetMethodInfo().function(node.GetCallback());
            // A test that reports at once costs no frame here. One that reports later is checked
            // again each frame, and the next test does not start until the flag is set.
            while (!node.GetOnFinishedCallback()) {
                co_await engine::WaitForFrame{};
            }
            m_runningNode = nullptr;
        }
    }
}

// Keeps path separators and dots out of the text, because it becomes part of a file name. An empty
// text passes.
bool QvUnitTestNodeManager::IsValidModeType(std::string_view modeType) {
    return std::all_of(modeType.begin(), modeType.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

std::filesystem::path QvUnitTestNodeManager::GetResultsFile(std::string_view modeType) {
    return engine::Paths::DataFolder() / RESULTS_FOLDER / RESULTS_SUBFOLDER /
           (RESULTS_FILE_PREFIX + std::string(modeType) + RESULTS_FILE_EXTENSION);
}

void QvUnitTestNodeManager::SaveToJson(const QvUnitTestGroupMap* dictionaryNodeInfo,
                                       std::string_view modeType) {
    if (!IsValidModeType(modeType)) {
        engine::Log::Error("Unit-test results not written: the mode text \"" +
                           std::string(modeType) + "\" may hold only letters, digits, '_' and '-'");
        return;
    }
    // With nothing to record, no file is written and an earlier results file stays as it was.
    if (!dictionaryNodeInfo || dictionaryNodeInfo->IsEmpty()) {
        return;
    }
    engine::JsonTree records = engine::JsonTree::array();
    for (const QvUnitTestGroupMap::Group& group : *dictionaryNodeInfo) {
        for (const QvUnitTestNodeInfo& node : group.nodes) {
            engine::JsonTree record;
            record["GroupName"] = node.GetGroupName();
            record["TestName"] = node.GetTestName();
            record["Priority"] = node.GetPriority();
            // The flag starts as false, so a test that has not reported is recorded just like a
            // failed one.
            record["Result"] = node.GetOutputCallback();
            records.push_back(std::move(record));
        }
    }
    engine::JsonTree nodeList;
    nodeList["UnitTestInfo"] = std::move(records);
    const std::filesystem::path file = GetResultsFile(modeType);
    Utils::FileUtils::CreateWriteTextFile(file.parent_path(), file.filename().string(),
                                          engine::WriteJsonPretty(nodeList));
}

}  // namespace QvCore::UnitTest

#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"
#include "services/unittest/QvUnitTestGroupMap.h"
#include "services/unittest/QvUnitTestRegistry.h"

namespace QvCore::UnitTest {

// Finds the registered tests, splits them into edit-mode and play-mode maps, groups them by
// name (groups in ascending culture-aware order, each ordered by priority, lower first; equal
// names and priorities keep their registration order), runs the edit-mode tests one after
// another and writes a map's results as JSON. A developer tool creates it, gives every node's
// callback a delegate and steps the run; nothing in the game does. Fixed at construction,
// neither copied nor moved (tests keep their callbacks across frames). Main thread only.
class QvUnitTestNodeManager {
public:
    static constexpr const char* RESULTS_FOLDER = "QvTools";
    static constexpr const char* RESULTS_SUBFOLDER = "tmp";
    static constexpr const char* RESULTS_FILE_PREFIX = "VorlaneUnitTestResults_";
    static constexpr const char* RESULTS_FILE_EXTENSION = ".json";

    explicit QvUnitTestNodeManager(const QvUnitTestRegistry& registry);
    QvUnitTestNodeManager(const QvUnitTestNodeManager&) = delete;
    QvUnitTestNodeManager& operator=(const QvUnitTestNodeManager&) = delete;

    // The edit-mode / play-mode tests; nullptr when there are none of that type.
    QvUnitTestGroupMap* GetNodeInfoGroupEDIT();
    QvUnitTestGroupMap* GetNodeInfoGroupPLAY();

    // Runs the edit-mode tests in map order: invokes each and, until its node reads finished,
    // waits a frame and looks again (a test that reports at once lets the next one start in the
    // same frame). Ends at once with no edit-mode tests. An exception from a test ends the run
    // and reaches the routine that awaits it. The manager must outlive the routine.
    engine::Routine RunAllMethodsEdit();
    // The node the run has invoked and not yet seen finished: the test being waited for, or the
    // one whose exception ended the run; nullptr otherwise.
    const QvUnitTestNodeInfo* GetRunningNode() const { return m_runningNode; }

    // Writes the map's results to GetResultsFile(modeType), replacing that file: an object with
    // "UnitTestInfo", an array of {"GroupName", "TestName", "Priority", "Result"} in map and list
    // order. Writes nothing for a missing or empty map, or a mode text holding anything but ASCII
    // letters, digits, '_' and '-' (logged). A failed write is logged and not passed on.
    static void SaveToJson(const QvUnitTestGroupMap* dictionaryNodeInfo, std::string_view modeType);
    // <data folder>/QvTools/tmp/VorlaneUnitTestResults_<modeType>.json
    static std::filesystem::path GetResultsFile(std::string_view modeType);
    static bool IsValidModeType(std::string_view modeType);

private:
    void GetAllAtributes(const QvUnitTestRegistry& registry);
    static void SortNodeInfoList(std::vector<QvUnitTestNodeInfo> nodes,
                                 std::vector<QvUnitTestNodeInfo>& editNodes,
                                 std::vector<QvUnitTestNodeInfo>& playNodes);
    static std::optional<QvUnitTestGroupMap> AddNodeInfoToDictionary(
        std::vector<QvUnitTestNodeInfo> nodes);
    void SortNodeInfoDictionaries();

    std::optional<QvUnitTestGroupMap> m_nodeInfoGroupEDIT;
    std::optional<QvUnitTestGroupMap> m_nodeInfoGroupPLAY;
    const QvUnitTestNodeInfo* m_runningNode = nullptr;
};

}  // namespace QvCore::UnitTest

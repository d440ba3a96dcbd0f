/*
 * Keeps the test groups in a plain list searched from the front, which preserves the order of
 * adding. Names match by exact text.
 */
#include "services/unittest/QvUnitTestGroupMap.h"

#include <algorithm>

namespace QvCore::UnitTest {

std::vector<QvUnitTestNodeInfo>& QvUnitTestGroupMap::GetOrAdd(const std::string& groupName) {
    auto found = std::find_if(m_groups.begin(), m_groups.end(),
                              [&](const Group& group) { return group.name == groupName; });
    if (found != m_groups.end()) {
        return found->nodes;
    }
    // Adding a group may move the others in memory, so a list reference from an earlier call must
    // not be kept across this one.
    return m_groups.emplace_back(Group{groupName, {}}).nodes;
}

const std::vector<QvUnitTestNodeInfo>* QvUnitTestGroupMap::Find(std::string_view groupName) const {
    auto found = std::find_if(m_groups.begin(), m_groups.end(),
                              [&](const Group& group) { return group.name == groupName; });
    return found != m_groups.end() ? &found->nodes : nullptr;
}

}  // namespace QvCore::UnitTest

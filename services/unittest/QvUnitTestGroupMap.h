#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/unittest/QvUnitTestNodeInfo.h"

namespace QvCore::UnitTest {

// Tests by group name; groups enumerate in the order they were added.
class QvUnitTestGroupMap {
public:
    struct Group {
        std::string name;
        std::vector<QvUnitTestNodeInfo> nodes;
    };

    // The group's list, added empty when the map has none of that name.
    std::vector<QvUnitTestNodeInfo>& GetOrAdd(const std::string& groupName);
    // The group's list, or nullptr.
    const std::vector<QvUnitTestNodeInfo>* Find(std::string_view groupName) const;

    bool IsEmpty() const { return m_groups.empty(); }
    std::vector<Group>::iterator begin() { return m_groups.begin(); }
    std::vector<Group>::iterator end() { return m_groups.end(); }
    std::vector<Group>::const_iterator begin() const { return m_groups.begin(); }
    std::vector<Group>::const_iterator end() const { return m_groups.end(); }

private:
    std::vector<Group> m_groups;
};

}  // namespace QvCore::UnitTest

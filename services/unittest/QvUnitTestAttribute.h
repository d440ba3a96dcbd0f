#pragma once

#include <string>
#include <utility>

namespace QvCore::UnitTest {

enum class UnitTestType { EDIT_MODE = 0, PLAY_MODE = 1 };

// Marks a registered test: its type, group, display name and order inside the group (lower
// first).
class QvUnitTestAttribute {
public:
    QvUnitTestAttribute(UnitTestType testType, std::string groupName, std::string testName,
                        int priority)
        : m_groupName(std::move(groupName)),
          m_testName(std::move(testName)),
          m_priority(priority),
          m_testType(testType) {}

    const std::string& GetGroupName() const { return m_groupName; }
    const std::string& GetTestName() const { return m_testName; }
    int GetPriority() const { return m_priority; }
    UnitTestType GetTestType() const { return m_testType; }
    // Free for a test's own use; the runner never reads it.
    bool GetOutput() const { return m_output; }
    void SetOutput(bool output) { m_output = output; }

private:
    std::string m_groupName;
    std::string m_testName;
    int m_priority;
    bool m_output = false;
    UnitTestType m_testType;
};

}  // namespace QvCore::UnitTest

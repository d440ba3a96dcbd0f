#pragma once

#include <string>

#include "services/unittest/QvUnitTestCallback.h"
#include "services/unittest/QvUnitTestRegistry.h"

namespace QvCore::UnitTest {

// One discovered test with its outcome. The two flags are written by the delegate side and read
// by the run; they are never reset.
class QvUnitTestNodeInfo {
public:
    explicit QvUnitTestNodeInfo(const QvUnitTestMethod& method)
        : m_priotity(method.attribute.GetPriority()),
          m_groupName(method.attribute.GetGroupName()),
          m_testName(method.attribute.GetTestName()),
          m_methodInfo(method),
          m_unitTestType(method.attribute.GetTestType()) {}

    int GetPriority() const { return m_priotity; }
    const std::string& GetGroupName() const { return m_groupName; }
    const std::string& GetTestName() const { return m_testName; }
    const std::string& GetClassName() const { return m_methodInfo.className; }
    const std::string& GetMethodName() const { return m_methodInfo.methodName; }
    // True for success.
    bool GetOutputCallback() const { return m_outputCallback; }
    void SetOutputCallback(bool success) { m_outputCallback = success; }
    // True once the test has reported.
    bool GetOnFinishedCallback() const { return m_onFinishedCallback; }
    void SetOnFinishedCallback(bool finished) { m_onFinishedCallback = finished; }
    QvUnitTestCallback& GetCallback() { return m_callback; }
    const QvUnitTestMethod& GetMethodInfo() const { return m_methodInfo; }
    UnitTestType GetUnitTestType() const { return m_unitTestType; }

private:
    int m_priotity;
    std::string m_groupName;
    std::string m_testName;
    bool m_outputCallback = false;
    bool m_onFinishedCallback = false;
    QvUnitTestCallback m_callback;
    QvUnitTestMethod m_methodInfo;
    UnitTestType m_unitTestType;
};

}  // namespace QvCore::UnitTest

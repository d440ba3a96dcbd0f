#pragma once

#include <string>
#include <string_view>

#include "services/unittest/QvUnitTestCallback.h"
#include "services/unittest/QvUnitTestNodeInfo.h"

namespace unittests {

// Hears one node's reports: each marks the node finished; a failure sets its result false for
// good (a later success never hides it), a success sets it true unless a failure came first.
// The node must outlive the delegate. Main thread only.
class NodeDelegate final : public QvCore::UnitTest::QvUnitTestCallback::IDelegate {
public:
    explicit NodeDelegate(QvCore::UnitTest::QvUnitTestNodeInfo& node) : m_node(&node) {}

    void OnSuccess(std::string_view callerName, std::string_view callerPath,
                   int callerLineNumber) override;
    void OnFailure(std::string_view callerName, std::string_view callerPath,
                   int callerLineNumber) override;

    const QvCore::UnitTest::QvUnitTestNodeInfo& GetNode() const { return *m_node; }
    // "<file>:<line> (<function>)" of the first failure report; empty when none came.
    const std::string& GetFirstFailure() const { return m_firstFailure; }

private:
    QvCore::UnitTest::QvUnitTestNodeInfo* m_node;
    bool m_failed = false;
    std::string m_firstFailure;
};

}  // namespace unittests

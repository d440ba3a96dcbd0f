/*
 * Passes a test's reports on to its node as a result and a finished mark, with m_failed
 * remembering any failure between calls.
 */
#include "tools/unittests/NodeDelegate.h"

namespace unittests {

void NodeDelegate::OnSuccess(std::string_view, std::string_view, int) {
    m_node->SetOutputCallback(!m_failed);
    m_node->SetOnFinishedCallback(true);
}

void NodeDelegate::OnFailure(std::string_view callerName, std::string_view callerPath,
                             int callerLineNumber) {
    // Later failures leave the first location in place.
    if (!m_failed) {
        m_firstFailure = std::string(callerPath) + ":" + std::to_string(callerLineNumber) + " (" +
                         std::string(callerName) + ")";
    }
    m_failed = true;
    m_node->SetOutputCallback(false);
    m_node->SetOnFinishedCallback(true);
}

}  // namespace unittests

/*
 * Forwards a test's outcome to the delegate. The location is a default argument, so it is taken
 * where the test makes the call, not in here.
 */
#include "services/unittest/QvUnitTestCallback.h"

namespace QvCore::UnitTest {

void QvUnitTestCallback::Success(std::source_location caller) const {
    if (m_delegate) {
        m_delegate->OnSuccess(caller.function_name(), caller.file_name(),
                              static_cast<int>(caller.line()));
    }
}

void QvUnitTestCallback::Failed(std::source_location caller) const {
    if (m_delegate) {
        m_delegate->OnFailure(caller.function_name(), caller.file_name(),
                              static_cast<int>(caller.line()));
    }
}

}  // namespace QvCore::UnitTest

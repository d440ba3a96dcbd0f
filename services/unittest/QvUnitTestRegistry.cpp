/*
 * Appends tests to a list in call order and turns away entries without a function, so code walking
 * the list can call through each entry's pointer without a null check.
 */
#include "services/unittest/QvUnitTestRegistry.h"

#include <utility>

#include "engine/log/Log.h"

namespace QvCore::UnitTest {

bool QvUnitTestRegistry::Register(QvUnitTestAttribute attribute, std::string className,
                                  std::string methodName, QvUnitTestFunction function) {
    if (function == nullptr) {
        // The refusal comes before the moves below, so the message can still read both names.
        engine::Log::Error("Unit test " + className + "." + methodName +
                           " not registered: it has no function to run");
        return false;
    }
    m_methods.push_back(
        {std::move(className), std::move(methodName), function, std::move(attribute)});
    return true;
}

}  // namespace QvCore::UnitTest

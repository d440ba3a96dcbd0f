#pragma once

#include <string>
#include <vector>

#include "services/unittest/QvUnitTestAttribute.h"
#include "services/unittest/QvUnitTestCallback.h"

namespace QvCore::UnitTest {

// A test: a free or static function that reports through its callback.
using QvUnitTestFunction = void (*)(QvUnitTestCallback&);

// One registered test method, with the names it is known by and its attribute.
struct QvUnitTestMethod {
    std::string className;
    std::string methodName;
    QvUnitTestFunction function = nullptr;
    QvUnitTestAttribute attribute;
};

// The tests a program offers, in registration order. Tests register explicitly, typically from
// one registration function per test class. Main thread only.
class QvUnitTestRegistry {
public:
    // Adds a test; a missing function is refused with a logged error (answers false).
    bool Register(QvUnitTestAttribute attribute, std::string className, std::string methodName,
                  QvUnitTestFunction function);

    const std::vector<QvUnitTestMethod>& GetMethods() const { return m_methods; }

private:
    std::vector<QvUnitTestMethod> m_methods;
};

}  // namespace QvCore::UnitTest

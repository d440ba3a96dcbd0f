#pragma once

#include <source_location>
#include <string_view>

namespace QvCore::UnitTest {

// Handed to every test; the test reports its outcome through it, at once or in a later frame.
// Main thread only.
class QvUnitTestCallback {
public:
    // Hears the outcomes. The three values name the reporting code: the function as the compiler
    // names it, its source file and the line of the report.
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual void OnSuccess(std::string_view callerName, std::string_view callerPath,
                               int callerLineNumber) = 0;
        virtual void OnFailure(std::string_view callerName, std::string_view callerPath,
                               int callerLineNumber) = 0;
    };

    // Not owned: it must outlive the callback or be replaced first (nullptr detaches it).
    void Initialise(IDelegate* del) { m_delegate = del; }

    // With no delegate, both do nothing.
    void Success(std::source_location caller = std::source_location::current()) const;
    void Failed(std::source_location caller = std::source_location::current()) const;

private:
    IDelegate* m_delegate = nullptr;
};

}  // namespace QvCore::UnitTest

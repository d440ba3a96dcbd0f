#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace QvCore {
class Umbrella;
}

namespace QvCore::Facade {

// Base of the facade's access objects. Before its service is registered the facade answers with a
// stand-in access object; an operation that needs its service then logs once (per operation) and
// does nothing or returns the default. Main thread only.
class AccessBase {
public:
    // False for the stand-in answering before registration.
    bool IsRegistered() const { return m_registered; }

protected:
    explicit AccessBase(std::string_view name) : m_name(name) {}

    // The service, or nullptr after logging (once) that `operation` needs it.
    template <class Service>
    Service* Require(Service* service, std::string_view operation) {
        if (!service) {
            ReportMissing(operation);
        }
        return service;
    }

private:
    friend class QvCore::Umbrella;

    void ReportMissing(std::string_view operation);

    std::string m_name;
    bool m_registered = false;
    std::set<std::string, std::less<>> m_reported;
};

}  // namespace QvCore::Facade

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/events/Event.h"
#include "core/utils/MonoSingleton.h"

namespace QvGameplay {

// Named 64-bit counters (gems, tickets ...), each kept in the preferences store under
// "Resource_" + its id as decimal text. An id must be registered before use: operations on an
// unregistered id, a second registration and negative costs are refused with a logged error and
// change nothing. Values saturate at the 64-bit limits. Main thread.
class ResourcesManager final : public QvCore::Utils::MonoSingleton<ResourcesManager> {
    ENGINE_COMPONENT(ResourcesManager, "QvGameplay.ResourcesManager")
public:
    static constexpr std::string_view PREFS_RESOURCE = "Resource_";

    // The stored value (0 when none or not a number) is held and announced; false when refused.
    bool RegisterResource(const std::string& resourceId);
    // 0 for an unregistered id (logged).
    std::int64_t GetResource(const std::string& resourceId) const;
    bool Add(const std::string& resourceId, std::int64_t value);
    bool OverrideValue(const std::string& resourceId, std::int64_t newValue);
    // Pays cost when the value covers it; false and nothing changes otherwise.
    bool Purchase(const std::string& resourceId, std::int64_t cost);
    bool CanAfford(const std::string& resourceId, std::int64_t cost) const;

    static QvCore::Events::Event<const std::string&, std::int64_t>& ResourceValueChanged();

private:
    bool Set(const std::string& resourceId, std::int64_t value);
    bool IsRegistered(const std::string& resourceId, std::string_view operation) const;

    std::map<std::string, std::int64_t> m_resourcesValues;
};

}  // namespace QvGameplay

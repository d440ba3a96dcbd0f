/*
 * Keeps named 64-bit balances in a map and mirrors their changes to the preferences store.
 * RegisterResource loads the stored value and must come first for an id; the other operations
 * check that through IsRegistered. Add, OverrideValue and Purchase end in Set, which writes the
 * map and the store and then raises the event.
 */
#include "metagame/progression/ResourcesManager.h"

#include <limits>

#include "engine/log/Log.h"
#include "toolkit/preferences/PreferencesExtension.h"

namespace QvGameplay {
namespace {

std::string PrefsKey(const std::string& resourceId) {
    return std::string(ResourcesManager::PREFS_RESOURCE) + resourceId;
}

std::int64_t SaturatingAdd(std::int64_t value, std::int64_t add) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(value, add, &sum)) {
        // A sum can only overflow in the direction of add, so its sign picks the limit.
        return add > 0 ? std::numeric_limits<std::int64_t>::max()
                       : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

}  // namespace

QvCore::Events::Event<const std::string&, std::int64_t>& ResourcesManager::ResourceValueChanged() {
    static QvCore::Events::Event<const std::string&, std::int64_t> event;
    return event;
}

bool ResourcesManager::RegisterResource(const std::string& resourceId) {
    if (m_resourcesValues.contains(resourceId)) {
        engine::Log::Error("ResourcesManager: the resource '" + resourceId +
                           "' is registered already");
        return false;
    }
    const std::int64_t value = PreferencesExtension::GetLong(PrefsKey(resourceId), 0);
    // Held before the event is raised, so that a listener calling GetResource finds it.
    m_resourcesValues.emplace(resourceId, value);
    ResourceValueChanged().Raise(resourceId, value);
    return true;
}

bool ResourcesManager::IsRegistered(const std::string& resourceId,
                                    std::string_view operation) const {
    if (m_resourcesValues.contains(resourceId)) {
        return true;
    }
    engine::Log::Error("ResourcesManager: " + std::string(operation) +
                       " of the unregistered resource '" + resourceId + "'");
    return false;
}

std::int64_t ResourcesManager::GetResource(const std::string& resourceId) const {
    return IsRegistered(resourceId, "GetResource") ? m_resourcesValues.at(resourceId) : 0;
}

bool ResourcesManager::Set(const std::string& resourceId, std::int64_t value) {
    // Does not check the id: operator[] would add an unknown one, so callers test registration
    // first. The event comes last, when map and store both have the new value.
    m_resourcesValues[resourceId] = value;
    PreferencesExtension::SetLong(PrefsKey(resourceId), value);
    ResourceValueChanged().Raise(resourceId, value);
    return true;
}

bool ResourcesManager::Add(const std::string& resourceId, std::int64_t value) {
    if (!IsRegistered(resourceId, "Add")) {
        return false;
    }
    // A negative value subtracts and may take the balance below 0.
    return Set(resourceId, SaturatingAdd(m_resourcesValues.at(resourceId), value));
}

bool ResourcesManager::OverrideValue(const std::string& resourceId, std::int64_t newValue) {
    return IsRegistered(resourceId, "OverrideValue") && Set(resourceId, newValue);
}

bool ResourcesManager::Purchase(const std::string& resourceId, std::int64_t cost) {
    if (!CanAfford(resourceId, cost)) {
        return false;
    }
    // CanAfford has ensured that the id exists and that cost lies between 0 and the value, so this
    // can't overflow: 50 less 50 gives 0, while a cost of 51 was refused.
    return Set(resourceId, m_resourcesValues.at(resourceId) - cost);
}

bool ResourcesManager::CanAfford(const std::string& resourceId, std::int64_t cost) const {
    if (cost < 0) {
        engine::Log::Error("ResourcesManager: a negative cost of '" + resourceId + "' is refused");
        return false;
    }
    // The registration test has to stand first, as at() throws for an unknown id.
    return IsRegistered(resourceId, "CanAfford") && m_resourcesValues.at(resourceId) >= cost;
}

}  // namespace QvGameplay

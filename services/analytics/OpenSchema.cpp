/*
 * Ties open events to join ids through a process-wide map from join key to id. SetAsNewInstance
 * draws a fresh id for the key, and each later read of the event's table looks that id up and adds
 * it. Events that share a key therefore share the latest id. GenericEvent adds numbered parameters
 * and takes its key from its name.
 */
#include "services/analytics/OpenSchema.h"

#include <map>

#include "engine/math/Random.h"

namespace QvAnalytics::Analytics {
namespace {

namespace Params = AnalyticParameterTypes;

// Join key to the join id drawn at its last opening.
std::map<std::string, std::string>& JointKeys() {
    static std::map<std::string, std::string> keys;
    return keys;
}

}  // namespace

std::string OpenSchema::RequiredJoinKey() const {
    std::string key = GetUniqueKeyForJoin();
    if (key.empty()) {
        // Reached both when opening and when reading the table, so an event without a key fails
        // rather than going out unjoined.
        throw MissingJoinKey("the open event \"" + m_eventName + "\" has no join key");
    }
    return key;
}

void OpenSchema::SetAsNewInstance() {
    if (RequiresJoinKey()) {
        JointKeys().insert_or_assign(RequiredJoinKey(), engine::Random::NewGuid());
    }
}

std::optional<std::string> OpenSchema::JoinIdFor(const std::string& joinKey) {
    const auto found = JointKeys().find(joinKey);
    if (found == JointKeys().end()) {
        return std::nullopt;
    }
    return found->second;
}

void OpenSchema::ClearJoinIds() {
    JointKeys().clear();
}

void OpenSchema::ApplySpecialParams() {
    BaseSchema::ApplySpecialParams();
    if (!RequiresJoinKey()) {
        return;
    }
    // Without an id drawn for the key, the parameter is not written and the event still goes out.
    if (std::optional<std::string> joinId = JoinIdFor(RequiredJoinKey())) {
        SetDictValue<Params::EventJointID>(std::move(*joinId));
    }
}

GenericEvent::GenericEvent(const std::string& eventName) {
    SetEventName(eventName);
}

void GenericEvent::SetEventName(const std::string& eventName) {
    m_eventName = eventName;
    // Only the first non-empty name becomes the key: an event named "a" and renamed "b" still
    // joins under "a".
    if (m_uniqueKeyForJoin.empty()) {
        m_uniqueKeyForJoin = eventName;
    }
}

template <class T>
void GenericEvent::SetGeneric(int index, T value) {
    // Indexes 0 to 4 are stored under the key names for T; others, such as -1 or 5, are silently
    // ignored.
    if (index >= 0 && index < 5) {
        StoreValue(std::string(Params::GenericKeys<T>::Names[index]), std::move(value));
    }
}

void GenericEvent::SetStringParam(int index, const std::string& value) {
    SetGeneric(index, value);
}
void GenericEvent::SetIntParam(int index, std::int32_t value) {
    SetGeneric(index, value);
}
void GenericEvent::SetFloatParam(int index, float value) {
    SetGeneric(index, value);
}
void GenericEvent::SetBoolParam(int index, bool value) {
    SetGeneric(index, value);
}

}  // namespace QvAnalytics::Analytics

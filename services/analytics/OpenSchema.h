#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "services/analytics/BaseSchema.h"

namespace QvAnalytics::Analytics {

// Raised when an event that needs a join key has none (a generic event without name or key).
class MissingJoinKey : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// An event that can stay open, collect values and be joined: every event of one join key logged
// after an opening carries the join id drawn at that opening as "event_join_id".
class OpenSchema : public BaseSchema {
public:
    using BaseSchema::BaseSchema;

    virtual bool RequiresJoinKey() const { return true; }
    virtual std::string GetUniqueKeyForJoin() const = 0;

    // Draws a new join id (a GUID) for the event's join key, replacing that key's earlier id.
    // Throws MissingJoinKey when the key is required and empty.
    void SetAsNewInstance();

    // The join id drawn last for the key, if any.
    static std::optional<std::string> JoinIdFor(const std::string& joinKey);
    // A new launch: forgets every join id.
    static void ClearJoinIds();

protected:
    // The common send-time parameters, then "event_join_id". Throws MissingJoinKey as above.
    void ApplySpecialParams() override;

private:
    std::string RequiredJoinKey() const;
};

// An open event whose name and generic parameters the caller chooses; its join key is its name
// unless set otherwise. Generic indices run 0 to 4; others are ignored.
class GenericEvent : public OpenSchema {
public:
    GenericEvent() = default;
    explicit GenericEvent(const std::string& eventName);

    // Also becomes the join key while that is empty.
    void SetEventName(const std::string& eventName);
    void SetUniqueKeyForJoin(const std::string& key) { m_uniqueKeyForJoin = key; }
    std::string GetUniqueKeyForJoin() const override { return m_uniqueKeyForJoin; }

    void SetStringParam(int index, const std::string& value);
    void SetIntParam(int index, std::int32_t value);
    void SetFloatParam(int index, float value);
    void SetBoolParam(int index, bool value);

private:
    template <class T>
    void SetGeneric(int index, T value);

    std::string m_uniqueKeyForJoin;
};

}  // namespace QvAnalytics::Analytics

#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "services/analytics/AnalyticParameterTypes.h"
#include "services/analytics/AnalyticsValue.h"

namespace QvAnalytics::Analytics {

// The game's id on the server and the platform events report.
inline constexpr const char* GAME_INFO_ID = "crateloft";
inline constexpr const char* DEVICE_PLATFORM = "android";

// An analytics event: a name and typed values under fixed parameter keys. The common parameters
// are set at construction; the send-time ones each time a provider reads the table. Main thread.
class BaseSchema {
public:
    explicit BaseSchema(std::string eventName = {});
    virtual ~BaseSchema() = default;
    BaseSchema(const BaseSchema&) = default;
    BaseSchema& operator=(const BaseSchema&) = default;

    // Stores the value under P's key when its type is exactly P's type (a text literal counts as
    // text; a null text is ignored); any other value is silently not stored.
    template <class P, class V>
    void SetDictValue(V&& value) {
        using Given = std::remove_cvref_t<V>;
        using Wanted = typename P::Type;
        if constexpr (std::is_same_v<Given, Wanted>) {
            m_dataDict.insert_or_assign(std::string(P::Name), std::forward<V>(value));
        } else if constexpr (std::is_same_v<Wanted, std::string> &&
                             std::is_convertible_v<Given, const char*> &&
                             !std::is_same_v<Given, std::nullptr_t>) {
            if (const char* text = value) {
                m_dataDict.insert_or_assign(std::string(P::Name), std::string(text));
            }
        }
    }

    // The value under P's key when P's type is U and the key is present, else U's default.
    template <class P, class U>
    U GetDictValue() const {
        if constexpr (std::is_same_v<typename P::Type, U>) {
            const auto found = m_dataDict.find(std::string(P::Name));
            if (found != m_dataDict.end()) {
                return std::get<U>(found->second);
            }
        }
        return U{};
    }
    template <class P>
    bool HasDictValue() const {
        return m_dataDict.contains(std::string(P::Name));
    }

    const std::string& EventName() const { return m_eventName; }

    // Applies the send-time parameters and returns a copy of the table (what providers use).
    EventTable GetDataHastable();
    // Applies the send-time parameters and returns the table itself.
    EventTable& GetDataDictionary();

protected:
    // "event_info_type", "game_player_id" again and "event_info_submitted".
    virtual void ApplySpecialParams();

    void StoreValue(std::string key, AnalyticsValue value) {
        m_dataDict.insert_or_assign(std::move(key), std::move(value));
    }

    std::string m_eventName;
    EventTable m_dataDict;

private:
    void SetCommonParams();
};

// An instant event: logged once when handed to the manager.
class ClosedSchema : public BaseSchema {
public:
    using BaseSchema::BaseSchema;
};

// Whole hours of (local time - UTC) at `epochMilliseconds`, truncated toward zero.
int TimezoneOffsetHours(std::int64_t epochMilliseconds);

}  // namespace QvAnalytics::Analytics

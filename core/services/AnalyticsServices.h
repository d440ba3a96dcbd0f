#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>

// Analytics events, defined with the analytics manager.
namespace QvAnalytics::Analytics {
class ClosedSchema;
class OpenSchema;
}  // namespace QvAnalytics::Analytics

namespace QvCore::Services {

using QvAnalytics::Analytics::ClosedSchema;
using QvAnalytics::Analytics::OpenSchema;

// An open-event class as the analytics manager sees it through the facade: its identity, a test
// for "is one of these" and a maker of a new one. Build with Of<T>() where T is complete.
struct OpenSchemaType {
    std::type_index type;
    std::function<bool(const OpenSchema&)> matches;
    std::function<std::shared_ptr<OpenSchema>()> create;

    template <class T>
    static OpenSchemaType Of() {
        return {typeid(T),
                [](const OpenSchema& schema) { return dynamic_cast<const T*>(&schema) != nullptr; },
                [] { return std::shared_ptr<OpenSchema>(std::make_shared<T>()); }};
    }
};

// What the facade and the start-up object need of the analytics manager. Main thread only.
class IAnalyticsManager {
public:
    virtual ~IAnalyticsManager() = default;

    virtual void AddInstantEvent(std::shared_ptr<ClosedSchema> schema) = 0;
    virtual void AddOpenEvent(std::shared_ptr<OpenSchema> schema) = 0;
    virtual void AddOpenDebugEvent(std::shared_ptr<OpenSchema> schema) = 0;
    virtual int AddOpenEventWithKey(std::shared_ptr<OpenSchema> schema) = 0;
    virtual int AddOpenDebugEventWithKey(std::shared_ptr<OpenSchema> schema) = 0;
    // The open event of the class, or a new one registered under it.
    virtual std::shared_ptr<OpenSchema> GetOpenOrJoinEvent(const OpenSchemaType& type) = 0;
    // The open event under the key when it is of the class, or a new one stored under the key.
    virtual std::shared_ptr<OpenSchema> GetOpenOrJoinEventWithKey(const OpenSchemaType& type,
                                                                  int key) = 0;
    virtual void CloseOpenEvent(const OpenSchemaType& type) = 0;
    virtual void CloseOpenEventWithKey(const OpenSchemaType& type, int key) = 0;
    // Joins the open reward-advert-offered event and adds 1 to its offered count.
    virtual void IncreaseRewardAdOfferedCount() = 0;

    virtual void AppSuspendHasBegun(bool suspend) = 0;
    virtual void DoOnApplicationPause(bool pause) = 0;
    virtual void FlushSession() = 0;
};

}  // namespace QvCore::Services

/*
 * Gives typed access to analytics events over a manager that works with runtime schema types. The
 * templates turn T into an OpenSchemaType for the manager, and Join casts the joined event back to
 * T. Every operation first passes through Require, so an object built without a manager warns once
 * per operation name and falls back.
 */
#pragma once

#include <memory>

#include "core/facade/AccessBase.h"
#include "core/services/AnalyticsServices.h"

namespace QvCore::Facade {

// Analytics events behind the facade. Every operation needs the analytics manager; without it
// events are dropped, keyed adds answer -1 and get-or-join answers a new event that nothing keeps.
class AnalyticsAccess : public AccessBase {
public:
    AnalyticsAccess() : AccessBase("Analytics") {}
    // Holding a manager does not by itself make IsRegistered true: that flag is private to
    // AccessBase and its friend Umbrella.
    explicit AnalyticsAccess(std::shared_ptr<Services::IAnalyticsManager> manager)
        : AccessBase("Analytics"), m_manager(std::move(manager)) {}

    void AddEvent(std::shared_ptr<Services::ClosedSchema> schema);
    void AddEvent(std::shared_ptr<Services::OpenSchema> schema);
    void AddDebugEvent(std::shared_ptr<Services::OpenSchema> schema);
    int AddEventWithKey(std::shared_ptr<Services::OpenSchema> schema);
    int AddDebugEventWithKey(std::shared_ptr<Services::OpenSchema> schema);

    // T cannot be deduced from the arguments, so callers name it, and it must be
    // default-constructible for the fallback in Join.
    template <class T>
    std::shared_ptr<T> GetOrJoinEvent() {
        return Join<T>(
            Require(m_manager.get(), "GetOrJoinEvent"),
            [](Services::IAnalyticsManager& manager, const Services::OpenSchemaType& type) {
                return manager.GetOpenOrJoinEvent(type);
            });
    }
    // The key goes to the manager unchecked, including a -1 that a keyed add returned for lack of
    // a manager.
    template <class T>
    std::shared_ptr<T> GetOrJoinEventWithKey(int key) {
        return Join<T>(
            Require(m_manager.get(), "GetOrJoinEventWithKey"),
            [key](Services::IAnalyticsManager& manager, const Services::OpenSchemaType& type) {
                return manager.GetOpenOrJoinEventWithKey(type, key);
            });
    }
    template <class T>
    void CloseEvent() {
        if (Services::IAnalyticsManager* manager = Require(m_manager.get(), "CloseEvent")) {
            manager->CloseOpenEvent(Services::OpenSchemaType::Of<T>());
        }
    }
    template <class T>
    void CloseEventWithKey(int key) {
        if (Services::IAnalyticsManager* manager = Require(m_manager.get(), "CloseEventWithKey")) {
            manager->CloseOpenEventWithKey(Services::OpenSchemaType::Of<T>(), key);
        }
    }

    // Joins the open reward-advert-offered event and adds 1 to its count.
    void IncreaseRewardAdOfferedCount();

private:
    // Shared by both get-or-join calls, which differ only in the `get` they pass; `get` runs only
    // with a manager, so it can take a reference.
    template <class T, class Get>
    static std::shared_ptr<T> Join(Services::IAnalyticsManager* manager, Get get) {
        if (!manager) {
            // Callers can fill in the event without a null check, but each call makes a new one,
            // so values set on an earlier one are not seen again.
            return std::make_shared<T>();
        }
        // The cast is unchecked: it relies on the manager returning an event of exactly the
        // requested type, or one derived from it. The result shares ownership with the manager's
        // pointer.
        return std::static_pointer_cast<T>(get(*manager, Services::OpenSchemaType::Of<T>()));
    }

    // Null in a default-constructed object, which is what Require tests.
    std::shared_ptr<Services::IAnalyticsManager> m_manager;
};

}  // namespace QvCore::Facade

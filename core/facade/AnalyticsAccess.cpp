/*
 * Forwards analytics calls to the manager after checking through Require that there is one. The
 * schema is moved into the manager call; without a manager it is released when the function
 * returns, unless the caller kept a reference.
 */
#include "core/facade/AnalyticsAccess.h"

namespace QvCore::Facade {

using Services::IAnalyticsManager;

void AnalyticsAccess::AddEvent(std::shared_ptr<Services::ClosedSchema> schema) {
    // Both AddEvent overloads report under the same operation name, so without a manager they
    // share a single warning.
    if (IAnalyticsManager* manager = Require(m_manager.get(), "AddEvent")) {
        manager->AddInstantEvent(std::move(schema));
    }
}

void AnalyticsAccess::AddEvent(std::shared_ptr<Services::OpenSchema> schema) {
    if (IAnalyticsManager* manager = Require(m_manager.get(), "AddEvent")) {
        manager->AddOpenEvent(std::move(schema));
    }
}

void AnalyticsAccess::AddDebugEvent(std::shared_ptr<Services::OpenSchema> schema) {
    if (IAnalyticsManager* manager = Require(m_manager.get(), "AddDebugEvent")) {
        manager->AddOpenDebugEvent(std::move(schema));
    }
}

int AnalyticsAccess::AddEventWithKey(std::shared_ptr<Services::OpenSchema> schema) {
    IAnalyticsManager* manager = Require(m_manager.get(), "AddEventWithKey");
    // The -1 stands for "no manager"; otherwise the manager's own key is returned unchanged, for
    // use with the keyed calls.
    return manager ? manager->AddOpenEventWithKey(std::move(schema)) : -1;
}

int AnalyticsAccess::AddDebugEventWithKey(std::shared_ptr<Services::OpenSchema> schema) {
    IAnalyticsManager* manager = Require(m_manager.get(), "AddDebugEventWithKey");
    return manager ? manager->AddOpenDebugEventWithKey(std::move(schema)) : -1;
}

void AnalyticsAccess::IncreaseRewardAdOfferedCount() {
    if (IAnalyticsManager* manager = Require(m_manager.get(), "IncreaseRewardAdOfferedCount")) {
        manager->IncreaseRewardAdOfferedCount();
    }
}

}  // namespace QvCore::Facade

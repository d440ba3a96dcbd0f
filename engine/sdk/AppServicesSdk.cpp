/*
 * Answers an app-services dependency check from one static state, whose status SetDependencyStatus
 * chooses. Checks and reads of the default instance are counted in the record, and Clear returns
 * the counts to 0 and the status to Available.
 */
#include "engine/sdk/AppServicesSdk.h"

namespace engine {
namespace {

struct AppServicesSdkState {
    AppServicesSdk::Record record;
    AppServicesSdk::App app;
    DependencyStatus status = DependencyStatus::Available;
};

AppServicesSdkState& AppServicesState() {
    static AppServicesSdkState state;
    return state;
}

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            break;
    }
    return "UnavailableOther";
}

void AppServicesSdk::CheckAndFixDependenciesAsync(
    const std::function<void(DependencyStatus)>& continuation) {
    ++AppServicesState().record.dependencyChecks;
    // The continuation runs before this function returns, with the check already counted. An empty
    // one is allowed, and its check still counts.
    if (continuation) {
        continuation(AppServicesState().status);
    }
}

// The object lives inside the static state, so the reference stays valid after Clear, which
// assigns over the state in place.
AppServicesSdk::App& AppServicesSdk::DefaultInstance() {
    ++AppServicesState().record.defaultInstanceReads;
    return AppServicesState().app;
}

void AppServicesSdk::SetDependencyStatus(DependencyStatus status) {
    AppServicesState().status = status;
}

const AppServicesSdk::Record& AppServicesSdk::Recorded() {
    return AppServicesState().record;
}

void AppServicesSdk::Clear() {
    AppServicesState() = {};
}

}  // namespace engine

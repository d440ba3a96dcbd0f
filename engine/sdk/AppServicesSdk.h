#pragma once

#include <functional>
#include <string_view>

namespace engine {

// What the app-services SDK's dependency check found on the device.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

std::string_view DependencyStatusName(DependencyStatus status);

// The app-services SDK's stand-in: the dependency check answers at once with the status the test
// set (Available unless told), on the calling thread. Main thread only.
class AppServicesSdk {
public:
    // The SDK's application object.
    struct App {};
    struct Record {
        int dependencyChecks = 0;
        int defaultInstanceReads = 0;
    };

    static void CheckAndFixDependenciesAsync(
        const std::function<void(DependencyStatus)>& continuation);
    // The default application instance; counts the reads.
    static App& DefaultInstance();

    static void SetDependencyStatus(DependencyStatus status);
    static const Record& Recorded();
    // Forgets the record and the status.
    static void Clear();
};

}  // namespace engine

#pragma once

#include <functional>

namespace engine {

// The social-network SDK's stand-in: it records what it is told and answers at once; nothing
// leaves the machine. Main thread only.
class SocialSdk {
public:
    struct Record {
        int initCalls = 0;
        int appActivations = 0;
    };

    // Initialises the SDK and calls onInitComplete before returning.
    static void Init(const std::function<void()>& onInitComplete);
    static bool IsInitialized();
    // Records one app activation; ignored before Init, as the SDK would.
    static void ActivateApp();

    static const Record& Recorded();
    // Forgets the record and the initialisation.
    static void Clear();
};

}  // namespace engine

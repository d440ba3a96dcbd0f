#pragma once

#include <functional>

namespace QvXPromo {

// The cross-promotion display driver of a full integration: always ready, and a display
// finishes at once. Main thread.
class DisplayDriverManager {
public:
    void InitializeCrossPromo() {}
    void DisplayCrossPromo(const std::function<void()>& finished) {
        if (finished) {
            finished();
        }
    }
    bool IsReady() const { return true; }
};

}  // namespace QvXPromo

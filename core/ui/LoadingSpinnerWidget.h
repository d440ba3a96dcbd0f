#pragma once

#include <vector>

#include "core/utils/BaseBehaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/ReflectFwd.h"

namespace QvCore::UI {

// A spinner shown while requests are pending: its own object and every object of
// m_turnOnObjects are switched on with the first request and off when the last one is removed.
// It starts hidden. Main thread.
class LoadingSpinnerWidget final : public Utils::BaseBehaviour {
    ENGINE_COMPONENT(LoadingSpinnerWidget, "QvCore.UI.LoadingSpinnerWidget")
public:
    LoadingSpinnerWidget() = default;
    // The objects; the copy has no pending requests.
    LoadingSpinnerWidget(const LoadingSpinnerWidget& other)
        : Utils::BaseBehaviour(other), m_turnOnObjects(other.m_turnOnObjects) {}
    static void Reflect(engine::TypeBuilder<LoadingSpinnerWidget>& t);

    // One more pending request: shown.
    void AddRequest();
    // One fewer; hidden at 0 (a count below 0 becomes 0).
    void RemoveRequest();
    // No pending request: hidden.
    void Clear();
    int GetNumPendingRequests() const { return m_numPendingRequests; }

    std::vector<engine::Ref<engine::GameObject>> m_turnOnObjects;

protected:
    void Awake() override;

private:
    void Show(bool shown);

    int m_numPendingRequests = 0;
};

}  // namespace QvCore::UI

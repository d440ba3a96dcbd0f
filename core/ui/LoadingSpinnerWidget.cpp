/*
 * Counts pending requests and switches the spinner and its linked objects on or off to match.
 */
#include "core/ui/LoadingSpinnerWidget.h"

#include "engine/reflect/TypeBuilder.h"

namespace QvCore::UI {

void LoadingSpinnerWidget::Reflect(engine::TypeBuilder<LoadingSpinnerWidget>& t) {
    t.Field("m_turnOnObjects", &LoadingSpinnerWidget::m_turnOnObjects);
}

void LoadingSpinnerWidget::Awake() {
    Show(false);
}

void LoadingSpinnerWidget::AddRequest() {
    ++m_numPendingRequests;
    Show(true);
}

void LoadingSpinnerWidget::RemoveRequest() {
    // A removal without a matching request takes 0 to -1, and Clear puts it back to 0, so the next
    // AddRequest counts as 1.
    if (--m_numPendingRequests <= 0) {
        Clear();
    }
}

void LoadingSpinnerWidget::Clear() {
    m_numPendingRequests = 0;
    Show(false);
}

void LoadingSpinnerWidget::Show(bool shown) {
    GetGameObject()->SetActive(shown);
    for (const engine::Ref<engine::GameObject>& object : m_turnOnObjects) {
        // Empty entries in the list are skipped.
        if (object) {
            object->SetActive(shown);
        }
    }
}

}  // namespace QvCore::UI

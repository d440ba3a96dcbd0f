#pragma once

#include <queue>
#include <set>
#include <string>

#include "core/debug/AssertDialog.h"
#include "core/debug/ErrorContainer.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

namespace QvCore::Debug {

// Queues assertions and shows them one at a time in an AssertDialog, made on first need on a
// scene object named "Assert". An assertion whose identifier was ignored is never shown again.
// Nothing in the game creates one. Main thread.
class AssertManager final : public engine::Behaviour {
    ENGINE_COMPONENT(AssertManager, "QvCore.Debug.AssertManager")
public:
    AssertManager() = default;
    // A copy starts with an empty queue and no dialog.
    AssertManager(const AssertManager& other) : engine::Behaviour(other) {}

    void HandleError(const std::string& system, const std::string& message);
    void CheckForNextAssert();
    bool CanShowNextAssert() const;
    void ShowAssert(const ErrorContainer& error);
    void AssertClosedCallback();
    void AssertIgnoreCallback(const std::string& encryptString);

    std::size_t PendingCount() const { return m_pendingErrors.size(); }
    AssertDialog* Dialog() const { return m_assertDialog.Get(); }

private:
    void HideDialog();

    std::queue<ErrorContainer> m_pendingErrors;
    engine::Ref<AssertDialog> m_assertDialog;
    std::set<std::string> m_ignoreAsserts;
};

}  // namespace QvCore::Debug

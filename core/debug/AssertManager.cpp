/*
 * Queues assertions under an identifier and passes them one by one to a single reused dialog.
 * HandleError adds an entry and CheckForNextAssert shows one when the dialog is free; the dialog's
 * callbacks hide it and check again, so each answer brings up the next entry. An active dialog
 * object means busy, which is why hiding has to come before that check.
 */
#include "core/debug/AssertManager.h"

#include "core/utils/Hashing.h"
#include "engine/object/GameObject.h"

namespace QvCore::Debug {

void AssertManager::HandleError(const std::string& system, const std::string& message) {
    ErrorContainer error;
    // The system name is part of the identified text, so the same message from two systems makes
    // two separate assertions.
    error.message = system + "\n" + message;
    engine::Result<std::string> identifier = Utils::Encryption::CalculateMD5Hash(error.message);
    // Without a digest the text itself identifies the assertion.
    error.encrypt = identifier ? identifier.Value() : error.message;
    if (m_ignoreAsserts.contains(error.encrypt)) {
        return;
    }
    m_pendingErrors.push(std::move(error));
    CheckForNextAssert();
}

void AssertManager::CheckForNextAssert() {
    while (CanShowNextAssert() && !m_pendingErrors.empty()) {
        ErrorContainer next = std::move(m_pendingErrors.front());
        m_pendingErrors.pop();
        // Looked up again because an assertion may be queued several times before the player
        // ignores it. Skipped entries keep the loop going; showing one ends it, as the dialog is
        // then active.
        if (!m_ignoreAsserts.contains(next.encrypt)) {
            ShowAssert(next);
        }
    }
}

bool AssertManager::CanShowNextAssert() const {
    return !m_assertDialog || !m_assertDialog->GetGameObject()->IsActiveSelf();
}

void AssertManager::ShowAssert(const ErrorContainer& error) {
    if (m_assertDialog) {
        m_assertDialog->GetGameObject()->SetActive(true);
    } else {
        m_assertDialog = engine::GameObject::Create("Assert")->AddComponent<AssertDialog>();
    }
    // The dialog is a scene object of its own and may outlive the manager.
    const engine::Ref<AssertManager> self(this);
    m_assertDialog->Initialise(
        error,
        [self] {
            if (self) {
                self->AssertClosedCallback();
            }
        },
        [self](const std::string& id) {
            if (self) {
                self->AssertIgnoreCallback(id);
            }
        });
}

void AssertManager::AssertClosedCallback() {
    HideDialog();
    CheckForNextAssert();
}

void AssertManager::AssertIgnoreCallback(const std::string& encryptString) {
    // Recorded before the check below, so that waiting repeats of this assertion are skipped.
    m_ignoreAsserts.insert(encryptString);
    HideDialog();
    CheckForNextAssert();
}

void AssertManager::HideDialog() {
    if (m_assertDialog) {
        m_assertDialog->GetGameObject()->SetActive(false);
    }
}

}  // namespace QvCore::Debug

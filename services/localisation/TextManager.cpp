/*
 * Puts a LocalisationManager behind the text service interface and forwards lookups to it.
 * Initialise creates that manager and then chooses the device's language; until then the pointer
 * is null and the calls give fallback texts, zero, false or empty lists.
 */
#include "services/localisation/TextManager.h"

#include "core/facade/Umbrella.h"

namespace QvLocalisation::Localisation {

std::shared_ptr<QvCore::Services::ITextManager> TextManager::Create() {
    auto manager = std::make_shared<TextManager>();
    manager->Initialise();
    return manager;
}

void TextManager::Initialise() {
    // The manager must exist before the language is chosen, because SetCurrentLanguage does
    // nothing without one. A second call starts again with no languages loaded.
    m_localisationManager = std::make_unique<LocalisationManager>();
    InitializeInGame();
}

void TextManager::InitializeInGame() {
    SetCurrentLanguage(QvCore::Umbrella::Core().DeviceGetLanguageCode());
}

std::string TextManager::Get(const std::string& key) {
    // The switch is tested before the manager, so the marker text appears even before Initialise
    // and for keys that exist.
    if (DEBUG_TEST_MISSING_STRINGS) {
        return DEBUG_MISSING_STRING_TEXT;
    }
    return m_localisationManager ? m_localisationManager->GetString(key)
                                 : LocalisationManager::FALLBACK_TEXT;
}

std::string TextManager::Get(const std::string& key, int index) {
    if (DEBUG_TEST_MISSING_STRINGS) {
        return DEBUG_MISSING_STRING_TEXT;
    }
    return m_localisationManager ? m_localisationManager->GetArrayEntry(key, index)
                                 : LocalisationManager::FALLBACK_TEXT;
}

std::string TextManager::GetRandom(const std::string& arrayKey) {
    return m_localisationManager ? m_localisationManager->GetArrayRandomEntry(arrayKey)
                                 : LocalisationManager::FALLBACK_TEXT;
}

int TextManager::Count(const std::string& key) {
    return m_localisationManager ? m_localisationManager->GetArrayCount(key) : 0;
}

std::vector<std::string> TextManager::GetAll(const std::string& key) {
    return m_localisationManager ? m_localisationManager->GetArray(key)
                                 : std::vector<std::string>();
}

// This looks only at top-level names, so a text that Get finds under "Menu.Play" is not found here
// by that dotted key.
bool TextManager::Contains(const std::string& key) {
    return m_localisationManager && m_localisationManager->ContainsKey(key);
}

void TextManager::SetCurrentLanguage(const std::string& id) {
    if (m_localisationManager) {
        m_localisationManager->SetCurrentLanguage(id);
    }
}

}  // namespace QvLocalisation::Localisation

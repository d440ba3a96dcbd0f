#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/services/PlayerServices.h"
#include "services/localisation/LocalisationManager.h"

namespace QvLocalisation::Localisation {

// The texts of the player's language, behind the facade's localisation access
// (Vorlane::GetLocalisedText). The language is chosen once, at Initialise, from the device's
// language code. Before Initialise every text reads "-KEY NOT FOUND-". Main thread only.
class TextManager final : public QvCore::Services::ITextManager {
public:
    // While set, every text reads DEBUG_MISSING_STRING_TEXT (to spot texts that are not looked up).
    static inline bool DEBUG_TEST_MISSING_STRINGS = false;
    static constexpr const char* DEBUG_MISSING_STRING_TEXT = "_0_";
    static constexpr const char* ELLIPSIS = "...";
    static constexpr const char* EDITOR_LANG_ID = "EDITOR_LANG_ID";

    // The start-up step: a manager, initialised.
    static std::shared_ptr<QvCore::Services::ITextManager> Create();

    // Makes the localisation manager, then InitializeInGame.
    void Initialise();
    // Chooses the language of the device's language code ("en_GB").
    void InitializeInGame();

    std::string Get(const std::string& key) override;
    // The entry of the text list at `index`.
    std::string Get(const std::string& key, int index);
    std::string GetRandom(const std::string& arrayKey);
    int Count(const std::string& key);
    std::vector<std::string> GetAll(const std::string& key);
    bool Contains(const std::string& key);
    void SetCurrentLanguage(const std::string& id) override;

    // Null before Initialise.
    LocalisationManager* GetLocalisationManager() const { return m_localisationManager.get(); }

private:
    std::unique_ptr<LocalisationManager> m_localisationManager;
};

}  // namespace QvLocalisation::Localisation

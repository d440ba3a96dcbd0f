#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "services/localisation/LocalisedLanguage.h"

namespace QvLocalisation::Localisation {

// Loads the localisation files ("Configs/Localisation/Localisation_" + language id, a text
// resource) and answers texts in the current language. Languages stay loaded, each under its
// file's locale; a file replaces a kept copy of its locale only with a greater version. A
// language id is accepted only as letters, digits, "_" and "-"; any other counts as missing.
// Main thread only.
class LocalisationManager {
public:
    static constexpr const char* FALLBACK_TEXT = "-KEY NOT FOUND-";
    static constexpr const char* DEFAULT_LANGUAGE_ID = "en";
    static constexpr const char* BASEFILENAME = "Localisation_";
    static constexpr const char* FILEEXTENSION = ".txt";
    static constexpr const char* FILEFOLDER = "Configs/Localisation";

    // Whether `id` may name a localisation file.
    static bool IsValidLanguageId(std::string_view id);

    void SetCurrentLanguage(const std::string& id) { SetLanguage(id); }
    // The language `id`, else the part before its first "_" (at a position above 0), else "en".
    // Without a loaded language of the chosen id, the previous current language stays.
    void SetLanguage(const std::string& id);
    // Loads and keeps the file of `id`; false when it is missing, malformed (logged) or not newer
    // than the kept copy of its locale.
    bool ReadLanguageFile(const std::string& id);
    // Whether a language is kept under this locale.
    bool DoLanguageExist(const std::string& id) const;

    const std::string& GetCurrentLanguageID() const { return m_currentLanguageID; }
    // The current language's version; 0 without a current language.
    int GetCurrentVersion() const;

    // The text at the dotted key, or FALLBACK_TEXT (also for an empty key and without a current
    // language).
    std::string GetString(std::string_view key) const;
    // Whether the current language has a top-level text or section of that name.
    bool ContainsKey(std::string_view key) const;
    // The list under its full key: its length (0 when missing), its texts (empty when missing),
    // the text at `index` (FALLBACK_TEXT when missing or out of range), a uniformly random entry
    // (FALLBACK_TEXT when missing or empty).
    int GetArrayCount(std::string_view key) const;
    std::vector<std::string> GetArray(std::string_view key) const;
    std::string GetArrayEntry(std::string_view key, int index) const;
    std::string GetArrayRandomEntry(std::string_view key) const;

    // Authoring: writes `text` as the file of `id` in FILEFOLDER under the working folder (an
    // id that is not a plain language id writes nothing).
    void SaveLanguageToFile(const std::string& text, const std::string& id);
    void SaveLanguageStringToFile(const std::string& text, const std::string& id);

private:
    bool ReadOrKeep(const std::string& id);
    const std::vector<std::string>* FindArray(std::string_view key) const;

    std::string m_currentLanguageID = DEFAULT_LANGUAGE_ID;
    std::map<std::string, LocalisedLanguage, std::less<>> m_languages;
    const LocalisedLanguage* m_currentLanguage = nullptr;
};

}  // namespace QvLocalisation::Localisation

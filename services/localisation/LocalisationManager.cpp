/*
 * Picks the current language and answers text and list lookups in it. A choice runs from
 * SetLanguage through ReadLanguageFile, which loads, decodes and parses a resource and keeps the
 * result in m_languages under the locale written in the file. m_currentLanguage points into that
 * map and the lookups go through it, so they give fallback values until a choice has succeeded.
 * Saving stands apart: it writes a file and leaves the loaded languages as they are.
 */
#include "services/localisation/LocalisationManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/json/JsonSerializer.h"
#include "core/utils/FileUtils.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/resource/Resources.h"
#include "engine/resource/TextAsset.h"

namespace QvLocalisation::Localisation {
namespace {

// The ranges are spelled out in ASCII, so the result does not depend on the C locale, and the
// bytes of multi-byte UTF-8 characters are refused.
bool IsIdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

// The result is a view into the caller's buffer, which must outlive it.
std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    return text.starts_with(kUtf8Mark) ? text.substr(kUtf8Mark.size()) : text;
}

std::string FileName(const std::string& id) {
    return std::string(LocalisationManager::BASEFILENAME) + id;
}

}  // namespace

bool LocalisationManager::IsValidLanguageId(std::string_view id) {
    // all_of is true for an empty range, so emptiness needs its own test.
    return !id.empty() && std::all_of(id.begin(), id.end(), IsIdCharacter);
}

void LocalisationManager::SetLanguage(const std::string& id) {
    // From here on an empty id means that no candidate has been accepted yet.
    m_currentLanguageID.clear();
    if (ReadOrKeep(id)) {
        m_currentLanguageID = id;
    } else if (const std::size_t cut = id.find('_'); cut != std::string::npos && cut > 0) {
        // The cut is at the first underscore: "en_GB" falls back to "en", and "zh_Hant_TW" to
        // "zh".
        const std::string base = id.substr(0, cut);
        if (ReadOrKeep(base)) {
            m_currentLanguageID = base;
        }
    }
    if (m_currentLanguageID.empty()) {
        m_currentLanguageID = DEFAULT_LANGUAGE_ID;
        // The kept copy is asked for first, so a default that is already loaded is not read again;
        // ReadOrKeep works the other way round and tries the file first.
        if (!DoLanguageExist(m_currentLanguageID) && !ReadLanguageFile(m_currentLanguageID)) {
            engine::Log::Warning("Localisation: no file for \"" + id +
                                 "\" nor for the default language: texts read " + FALLBACK_TEXT);
        }
    }
    // The map is keyed by the file's locale, so a file whose locale differs from the chosen id is
    // not found under that id. Map nodes do not move, so the pointer survives later insertions.
    if (const auto found = m_languages.find(m_currentLanguageID); found != m_languages.end()) {
        m_currentLanguage = &found->second;
    }
}

bool LocalisationManager::ReadOrKeep(const std::string& id) {
    // ReadLanguageFile also returns false for a file no newer than the kept copy; the second test
    // turns that case into success.
    return ReadLanguageFile(id) || DoLanguageExist(id);
}

bool LocalisationManager::ReadLanguageFile(const std::string& id) {
    // Checking the id before it enters the path keeps slashes and dots out of the resource name.
    if (!IsValidLanguageId(id)) {
        return false;
    }
    const std::string path = std::string(FILEFOLDER) + "/" + FileName(id);
    engine::Result<std::shared_ptr<engine::TextAsset>> file =
        engine::Resources::TryLoad<engine::TextAsset>(path);
    if (!file) {
        return false;
    }
    std::optional<engine::JsonTree> json =
        QvCore::Utils::JsonSerializer::JsonDecode(WithoutByteOrderMark(file.Value()->GetText()));
    // A failed decode becomes an Error here, so the one branch below logs both broken JSON and
    // wrong content.
    engine::Result<LocalisedLanguage> language =
        json ? LocalisedLanguage::Parse(*json)
             : engine::Result<LocalisedLanguage>(engine::Error{"the JSON does not parse"});
    if (!language) {
        engine::Log::Error("The text file is not in JSON format, " + path + ": " +
                           language.ErrorText());
        return false;
    }
    // With version 3 kept, a file of version 2 or 3 is dropped and one of version 4 replaces it.
    const auto kept = m_languages.find(language->GetId());
    if (kept != m_languages.end() && kept->second.GetVersion() >= language->GetVersion()) {
        return false;
    }
    // Assigning in place keeps the current language's address when it is the one replaced.
    m_languages.insert_or_assign(language->GetId(), std::move(language).Value());
    return true;
}

bool LocalisationManager::DoLanguageExist(const std::string& id) const {
    return m_languages.find(id) != m_languages.end();
}

int LocalisationManager::GetCurrentVersion() const {
    return m_currentLanguage ? m_currentLanguage->GetVersion() : 0;
}

std::string LocalisationManager::GetString(std::string_view key) const {
    const std::string* text =
        m_currentLanguage && !key.empty() ? m_currentLanguage->FindString(key) : nullptr;
    return text ? *text : FALLBACK_TEXT;
}

bool LocalisationManager::ContainsKey(std::string_view key) const {
    return m_currentLanguage && m_currentLanguage->HasTopLevelEntry(key);
}

const std::vector<std::string>* LocalisationManager::FindArray(std::string_view key) const {
    return m_currentLanguage ? m_currentLanguage->FindArray(key) : nullptr;
}

int LocalisationManager::GetArrayCount(std::string_view key) const {
    const std::vector<std::string>* list = FindArray(key);
    return list ? static_cast<int>(list->size()) : 0;
}

std::vector<std::string> LocalisationManager::GetArray(std::string_view key) const {
    const std::vector<std::string>* list = FindArray(key);
    return list ? *list : std::vector<std::string>();
}

std::string LocalisationManager::GetArrayEntry(std::string_view key, int index) const {
    const std::vector<std::string>* list = FindArray(key);
    // In a list of three texts, 0 to 2 are valid; -1 and 3 both give the fallback.
    if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size()) {
        return FALLBACK_TEXT;
    }
    return (*list)[static_cast<std::size_t>(index)];
}

std::string LocalisationManager::GetArrayRandomEntry(std::string_view key) const {
    // An empty list is answered before the draw, so Range is not asked to pick from an empty span.
    const int count = GetArrayCount(key);
    return count == 0 ? FALLBACK_TEXT : GetArrayEntry(key, engine::Random::Range(0, count));
}

void LocalisationManager::SaveLanguageToFile(const std::string& text, const std::string& id) {
    SaveLanguageStringToFile(text, id);
}

void LocalisationManager::SaveLanguageStringToFile(const std::string& text, const std::string& id) {
    if (!IsValidLanguageId(id)) {
        engine::Log::Error("Localisation: \"" + id + "\" cannot name a language file");
        return;
    }
    std::error_code error;
    // The error_code overload reports a failure through `error` instead of throwing.
    const std::filesystem::path workingFolder = std::filesystem::current_path(error);
    if (error) {
        engine::Log::Error("Localisation: no working folder: " + error.message());
        return;
    }
    // For "en" the name is Localisation_en.txt; the extension is added for writing, while
    // ReadLanguageFile asks for the resource without it. The text is written without being parsed
    // first.
    QvCore::Utils::FileUtils::CreateWriteTextFile(workingFolder / FILEFOLDER,
                                                  FileName(id) + FILEEXTENSION, text);
}

}  // namespace QvLocalisation::Localisation

// A localisation file: any text reads as a language or is refused, and every lookup of a read
// language answers.
#include <string>
#include <vector>

#include "core/json/JsonSerializer.h"
#include "fuzz/FuzzCheck.h"
#include "services/localisation/LocalisedLanguage.h"

using QvLocalisation::Localisation::LocalisedLanguage;

// Parsing runs in two gates: text that is not JSON ends the run quietly, while JSON that is no
// language must come back with an error text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<engine::JsonTree> json =
        QvCore::Utils::JsonSerializer::JsonDecode(fuzz::AsText(data, size));
    if (!json) {
        return 0;
    }
    const engine::Result<LocalisedLanguage> language = LocalisedLanguage::Parse(*json);
    if (!language) {
        fuzz::Check(!language.ErrorText().empty(), "a refused file says why");
        return 0;
    }
    // The fixed keys are the awkward shapes of a dotted path: empty, dots alone, and an empty part
    // at either end. They are looked up whatever the input holds.
    std::vector<std::string> keys = {"", ".", "..", "a.", ".a"};
    const auto text = json->find("text");
    if (text != json->end() && text->is_object()) {
        for (const auto& entry : text->items()) {
            keys.push_back(entry.key());
            if (entry.value().is_object()) {
                for (const auto& inner : entry.value().items()) {
                    // An entry "menu" holding "play" adds both "menu" and "menu.play"; levels
                    // below that are not added.
                    keys.push_back(entry.key() + "." + inner.key());
                }
            }
        }
    }
    // The answers are dropped, as a lookup has only to return, whether its key names a string, an
    // array, an object or nothing.
    for (const std::string& key : keys) {
        language->FindString(key);
        language->FindArray(key);
        language->HasTopLevelEntry(key);
    }
    return 0;
}

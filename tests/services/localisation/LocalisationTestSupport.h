#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/CoreTest.h"
#include "engine/resource/Resources.h"
#include "services/localisation/LocalisationManager.h"
#include "services/localisation/TextManager.h"
#include "support/TempFolder.h"

namespace localisation_test {

// A resource folder of its own per test, where the test writes the language files it needs.
class LocalisationTest : public core_test::CoreTest {
protected:
    LocalisationTest() { engine::Resources::SetRootFolder(m_resources.Path()); }
    ~LocalisationTest() override { engine::Resources::SetRootFolder(engine::LocateResourceRoot()); }

    // The file "Configs/Localisation/Localisation_<fileId>.txt" with this content.
    void WriteFile(const std::string& fileId, const std::string& content) {
        const std::filesystem::path folder = m_resources / "Configs/Localisation";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / ("Localisation_" + fileId + ".txt")) << content;
    }
    // A language file whose "text" is `textJson`.
    void WriteLanguage(const std::string& fileId, const std::string& locale, int version,
                       const std::string& textJson) {
        WriteFile(fileId, R"({"locale": ")" + locale + R"(", "version": )" +
                              std::to_string(version) + R"(, "text": )" + textJson + "}");
    }
    // A language whose one text "Hello" reads `hello`.
    void WriteHello(const std::string& fileId, const std::string& hello) {
        WriteLanguage(fileId, fileId, 1, R"({"Hello": ")" + hello + R"("})");
    }

    // A text manager initialised (the device language reads empty here, so English).
    std::shared_ptr<QvLocalisation::Localisation::TextManager> MakeTextManager() {
        auto manager = std::make_shared<QvLocalisation::Localisation::TextManager>();
        manager->Initialise();
        return manager;
    }

    const std::filesystem::path& ResourceFolder() const { return m_resources.Path(); }

private:
    testing_support::TempFolder m_resources;
};

inline constexpr const char* kNotFound =
    QvLocalisation::Localisation::LocalisationManager::FALLBACK_TEXT;

}  // namespace localisation_test

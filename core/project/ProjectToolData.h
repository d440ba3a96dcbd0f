#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/utils/BaseBehaviour.h"

// Data of the project's editor and desktop tools, carried in the game and used by nothing in it.
// Each record is filled from JSON by field name; a missing or mistyped field keeps its default.

struct ToolTips {
    std::vector<std::string> toolTips;
};

struct FacebookWindowSettings {
    std::string className;
    std::string link;
};

// The signing key store's secret: a setting of the tools, authored empty.
struct KeystoreSettings {
    std::string password;
};

struct DesktopToolSettings {
    ToolTips desktopToolTips;
};

struct EditorToolSettings {
    FacebookWindowSettings facebookWindowSettings;
    KeystoreSettings keystoreSettings;
    ToolTips editorToolTips;
};

struct ProjectConfigSettings {
    std::vector<std::string> configName;
    std::string companyName;
    std::string bundleIDAndroid;
    std::string bundleIDIOS;
    std::string projectDefinitions;
    bool generateNewKeyStore = false;
};

struct ProjectStarterData {
    std::vector<ProjectConfigSettings> projectConfigSettings;
    DesktopToolSettings desktopToolSettings;
    EditorToolSettings editorToolSettings;

    // Nothing when the text is not a JSON object.
    static std::optional<ProjectStarterData> CreateFromJSON(std::string_view jsonString);
};

// Components of the project's tools with no behaviour in the game.
class AutomatedLightingHelper final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(AutomatedLightingHelper, "AutomatedLightingHelper")
public:
    AutomatedLightingHelper() = default;
};

class CrashlyticsTester final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(CrashlyticsTester, "CrashlyticsTester")
public:
    CrashlyticsTester() = default;
};

class ProjectDebugPageCreator final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(ProjectDebugPageCreator, "ProjectDebugPageCreator")
public:
    ProjectDebugPageCreator() = default;
};

// Removes itself from its object when it starts.
class DesktopApp final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(DesktopApp, "DesktopApp")
public:
    DesktopApp() = default;

protected:
    void Start() override;
};

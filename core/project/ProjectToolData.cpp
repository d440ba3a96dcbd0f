/*
 * Turns the JSON text of the project tools into a ProjectStarterData, field by field.
 * CreateFromJSON parses the text once, walks down the tree with Member and fills each leaf through
 * the Read overload that fits the field's type. No step reports a missing or mistyped member, so
 * the sole failure a caller sees is a root that is not an object.
 */
#include "core/project/ProjectToolData.h"

#include "engine/codec/JsonTree.h"
#include "engine/object/Objects.h"

namespace {

using engine::JsonTree;

void Read(const JsonTree& object, const char* name, std::string& out) {
    if (const auto found = object.find(name); found != object.end() && found->is_string()) {
        out = found->get<std::string>();
    }
}

void Read(const JsonTree& object, const char* name, bool& out) {
    if (const auto found = object.find(name); found != object.end() && found->is_boolean()) {
        out = found->get<bool>();
    }
}

// A found array replaces the old list, even when it is empty; anything else leaves the list alone.
// Items that are not strings are dropped and the rest close up: ["a", 3, "b"] gives "a", "b".
void Read(const JsonTree& object, const char* name, std::vector<std::string>& out) {
    const auto found = object.find(name);
    if (found == object.end() || !found->is_array()) {
        return;
    }
    out.clear();
    for (const JsonTree& item : *found) {
        if (item.is_string()) {
            out.push_back(item.get<std::string>());
        }
    }
}

// The member `name` when it is an object, else an empty one.
const JsonTree& Member(const JsonTree& object, const char* name) {
    // Static because a reference is returned: a local empty object would be gone before the caller
    // used it. It also lets calls be chained, since looking inside an absent section just finds
    // nothing.
    static const JsonTree s_empty = JsonTree::object();
    const auto found = object.find(name);
    return found != object.end() && found->is_object() ? *found : s_empty;
}

ToolTips ReadToolTips(const JsonTree& object) {
    ToolTips tips;
    Read(object, "toolTips", tips.toolTips);
    return tips;
}

ProjectConfigSettings ReadConfig(const JsonTree& object) {
    ProjectConfigSettings config;
    Read(object, "configName", config.configName);
    Read(object, "companyName", config.companyName);
    Read(object, "bundleIDAndroid", config.bundleIDAndroid);
    Read(object, "bundleIDIOS", config.bundleIDIOS);
    Read(object, "projectDefinitions", config.projectDefinitions);
    Read(object, "generateNewKeyStore", config.generateNewKeyStore);
    return config;
}

}  // namespace

std::optional<ProjectStarterData> ProjectStarterData::CreateFromJSON(std::string_view jsonString) {
    // The false turns parse exceptions off: malformed text gives a discarded value, which is not
    // an object and so ends in the return below.
    const JsonTree root = JsonTree::parse(jsonString, nullptr, false);
    if (!root.is_object()) {
        return std::nullopt;
    }
    ProjectStarterData data;
    if (const auto configs = root.find("projectConfigSettings");
        configs != root.end() && configs->is_array()) {
        for (const JsonTree& config : *configs) {
            // Entries that are not objects are skipped, so a position in the result can be lower
            // than in the JSON array.
            if (config.is_object()) {
                data.projectConfigSettings.push_back(ReadConfig(config));
            }
        }
    }
    // These references point into root or at the shared empty object, so root has to outlive them.
    const JsonTree& desktop = Member(root, "desktopToolSettings");
    data.desktopToolSettings.desktopToolTips = ReadToolTips(Member(desktop, "desktopToolTips"));
    const JsonTree& editor = Member(root, "editorToolSettings");
    const JsonTree& facebook = Member(editor, "facebookWindowSettings");
    Read(facebook, "className", data.editorToolSettings.facebookWindowSettings.className);
    Read(facebook, "link", data.editorToolSettings.facebookWindowSettings.link);
    Read(Member(editor, "keystoreSettings"), "password",
         data.editorToolSettings.keystoreSettings.password);
    data.editorToolSettings.editorToolTips = ReadToolTips(Member(editor, "editorToolTips"));
    return data;
}

void DesktopApp::Start() {
    engine::Destroy(this);
}

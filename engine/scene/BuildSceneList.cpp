/*
 * Turns scene paths into an ordered list of names and paths, or into an error at the first bad
 * entry. ReadFile parses the JSON into BuildListFile and hands its paths to FromPaths, so both
 * sources pass the same checks. No entry is skipped or reordered, so a path's position in the
 * input is its build index.
 */
#include "engine/scene/BuildSceneList.h"

#include "engine/reflect/JsonConvert.h"
#include "engine/resource/ContentFiles.h"
#include "engine/resource/ResourcePath.h"

namespace engine {
namespace {

struct BuildListFile {
    std::vector<std::string> scenes;
    static void Reflect(TypeBuilder<BuildListFile>& t) {
        t.Field("scenes", &BuildListFile::scenes);
    }
};

}  // namespace

Result<BuildSceneList> BuildSceneList::FromPaths(const std::vector<std::string>& paths) {
    BuildSceneList list;
    for (const std::string& path : paths) {
        if (!IsSafeResourcePath(path)) {
            return Error{"build scene path \"" + path + "\" is not allowed"};
        }
        // Only the last part counts for uniqueness: "A/Level01" and "B/Level01" both give
        // "Level01", so the second is refused.
        const std::string name(ResourceName(path));
        if (list.IndexOf(name) >= 0) {
            return Error{"two build scenes are named '" + name + "'"};
        }
        list.m_scenes.push_back({name, path});
    }
    return list;
}

Result<BuildSceneList> BuildSceneList::ReadFile(const std::filesystem::path& resourceRoot) {
    const std::string label(kFileName);
    Result<JsonTree> json = ReadContentFile(resourceRoot / label, label);
    if (!json) {
        return Error{json.ErrorText()};
    }
    Result<BuildListFile> file = FromJsonTree<BuildListFile>(*json);
    if (!file) {
        return Error{label + ": " + file.ErrorText()};
    }
    Result<BuildSceneList> list = FromPaths(file->scenes);
    if (!list) {
        return Error{label + ": " + list.ErrorText()};
    }
    return list;
}

// An exact, case-sensitive search from the front. FromPaths also runs it on the half-filled list
// to find duplicates.
int BuildSceneList::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < m_scenes.size(); ++i) {
        if (m_scenes[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::vector<std::string> BuildSceneList::GetNames() const {
    std::vector<std::string> names;
    names.reserve(m_scenes.size());
    for (const BuildScene& scene : m_scenes) {
        names.push_back(scene.name);
    }
    return names;
}

}  // namespace engine

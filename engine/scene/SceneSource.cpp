/*
 * Produces the root objects of a scene that is not yet loaded, from a builder registered under its
 * name or from a JSON file. ReadBuildScene chooses the source; for a file, ReadSceneFile gets the
 * JSON tree, ReadSceneJson checks its keys and ReadObjects builds and links the roots. These last
 * two share one ReadContext, whose first recorded failure ends the read as an Error.
 */
#include "engine/scene/SceneSource.h"

#include <exception>
#include <map>

#include "engine/reflect/ValueCodec.h"
#include "engine/resource/ContentFiles.h"
#include "engine/resource/ObjectTreeReader.h"

namespace engine {
namespace {

// A local static exists by the first call, even if a builder is registered while other globals are
// still being set up. The transparent std::less<> lets find take a string_view without making a
// string.
std::map<std::string, SceneBuilder, std::less<>>& Builders() {
    static std::map<std::string, SceneBuilder, std::less<>> builders;
    return builders;
}

bool ReadObjects(const JsonTree& objects, ObjectTreeReader& reader, SceneContent& content,
                 ReadContext& context) {
    if (!objects.is_array()) {
        return context.Fail("expected \"objects\" to be a list, got " +
                            detail::DescribeJson(objects));
    }
    content.roots.reserve(objects.size());
    for (const JsonTree& object : objects) {
        std::unique_ptr<GameObject> root = reader.ReadObject(object);
        if (!root) {
            // ReadSceneJson ignores this result and asks the context instead, so a reason must be
            // recorded there for the read to stop.
            return false;
        }
        content.roots.push_back(std::move(root));
    }
    // Linking waits until every root exists, so LinkAll is given the whole set, later roots
    // included.
    std::vector<GameObject*> roots;
    roots.reserve(content.roots.size());
    for (const auto& root : content.roots) {
        roots.push_back(root.get());
    }
    return reader.LinkAll(roots);
}

}  // namespace

// Registering a name again replaces its earlier builder.
void RegisterSceneBuilder(std::string sceneName, SceneBuilder builder) {
    Builders().insert_or_assign(std::move(sceneName), std::move(builder));
}

const SceneBuilder* FindSceneBuilder(std::string_view sceneName) {
    const auto found = Builders().find(sceneName);
    return found == Builders().end() ? nullptr : &found->second;
}

Result<SceneContent> ReadSceneJson(const JsonTree& json, const std::string& label,
                                   const std::filesystem::path& resourceRoot) {
    ReadContext context(label);
    context.SetResourceRoot(resourceRoot);
    SceneContent content;
    if (!json.is_object()) {
        context.Fail("expected a scene object, got " + detail::DescribeJson(json));
        return Error{context.ErrorText()};
    }
    ObjectTreeReader reader(context);
    // Visiting every key means a misspelt "object" is refused instead of giving an empty scene. A
    // plain {} is accepted and has no roots.
    for (const auto& [key, member] : json.items()) {
        if (key != "objects") {
            context.Fail("unknown key '" + key + "'");
        } else {
            ReadObjects(member, reader, content, context);
        }
        if (context.Failed()) {
            return Error{context.ErrorText()};
        }
    }
    return content;
}

Result<SceneContent> ReadSceneFile(const std::filesystem::path& resourceRoot,
                                   std::string_view scenePath) {
    const std::string label = std::string(scenePath) + ".json";
    Result<JsonTree> json = ReadContentFile(resourceRoot / label, label);
    if (!json) {
        return Error{json.ErrorText()};
    }
    try {
        return ReadSceneJson(*json, label, resourceRoot);
    } catch (const std::exception& error) {
        return Error{label + ": " + error.what()};
    }
}

Result<SceneContent> ReadBuildScene(const BuildScene& scene,
                                    const std::filesystem::path& resourceRoot) {
    // A builder wins over a file, which is then not opened. For "Scenes/Levels/Level01" the lookup
    // uses "Level01"; with no builder, Scenes/Levels/Level01.json is read under the resource root.
    if (const SceneBuilder* builder = FindSceneBuilder(scene.name)) {
        return (*builder)();
    }
    return ReadSceneFile(resourceRoot, scene.path);
}

}  // namespace engine

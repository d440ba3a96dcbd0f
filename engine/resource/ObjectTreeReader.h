#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/JsonTree.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ReadContext.h"

namespace engine {

// Builds detached object trees from the JSON of scenes and templates, then links the references
// between their objects once the whole file is built. An object:
//   {"name": "Shelf", "tag": "Shelf", "layer": 6, "active": true,
//    "transform": {"position": [0, 1, 4], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//    "components": [{"type": "Game.Shelf", "enabled": true, "m_rows": 2}],
//    "children": [...]}
// "rotation" is Euler degrees [x, y, z] or a quaternion [x, y, z, w]. {"template": "Prefabs/Box",
// ...} starts from a copy of that template; the other keys then override its root and append
// components and children, except that an entry naming a one-per-object type the copy already
// has (RectTransform, Rigidbody, MeshRenderer ...) sets that component's fields. Every key is
// optional; unknown keys are errors. Main thread.
class ObjectTreeReader final : public ObjectLinker {
public:
    // Becomes the context's linker for its lifetime.
    explicit ObjectTreeReader(ReadContext& context);
    ~ObjectTreeReader() override;
    ObjectTreeReader(const ObjectTreeReader&) = delete;
    ObjectTreeReader& operator=(const ObjectTreeReader&) = delete;

    // A detached tree; null after the context failed. `parentPath` is the path of the parent in
    // the file, `defaultName` the name of an object that gives none.
    std::unique_ptr<GameObject> ReadObject(const JsonTree& json, std::string_view parentPath = {},
                                           std::string_view defaultName = "GameObject");
    // Resolves every reference read so far against the file's roots (paths start with a root's
    // name); false after a failure: a path that names no object, or several.
    bool LinkAll(const std::vector<GameObject*>& roots);

    void Link(std::string path, std::string place, Bind bind) override;

private:
    struct PendingLink {
        std::string path;
        std::string place;
        Bind bind;
    };

    std::unique_ptr<GameObject> StartObject(const JsonTree& json, std::string_view defaultName);
    bool ReadMember(const std::string& key, const JsonTree& member, GameObject& object,
                    const std::string& path);
    bool ReadTransform(const JsonTree& json, Transform& transform);
    bool ReadComponents(const JsonTree& json, GameObject& object);
    bool ReadComponent(const JsonTree& json, GameObject& object);
    bool ReadChildren(const JsonTree& json, GameObject& object, const std::string& path);

    ReadContext& m_context;
    std::vector<PendingLink> m_links;
};

}  // namespace engine

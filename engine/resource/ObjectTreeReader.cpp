/*
 * Turns the JSON of one content file into detached GameObjects, then connects them in a second
 * pass. ReadObject recurses through the tree: it creates an object or clones a template, applies
 * each key and adopts the finished children. References between objects arrive through Link, which
 * only queues them, because their target may come later in the file. LinkAll therefore has to run
 * after all the roots are built. Failures are recorded in the shared ReadContext and travel up as
 * null or false, which stops the reading.
 */
#include "engine/resource/ObjectTreeReader.h"

#include <unordered_map>

#include "engine/object/Behaviour.h"
#include "engine/object/Lifecycle.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"

namespace engine {
namespace {

// ReadMember's error text spells the range out as 0-31, so it has to change together with this
// number.
constexpr int kLayerCount = 32;

using RootIndex = std::unordered_multimap<std::string_view, GameObject*>;

// Every object at `path` ("Root/Child/Leaf") below the roots of the file.
std::vector<GameObject*> FindByPath(const RootIndex& roots, std::string_view path) {
    std::size_t slash = path.find('/');
    std::vector<GameObject*> found;
    const auto [first, last] = roots.equal_range(path.substr(0, slash));
    for (auto root = first; root != last; ++root) {
        found.push_back(root->second);
    }
    // Goes down one level per turn and keeps every match, so the caller can tell a missing object
    // from an ambiguous one. For "Root/Child/Leaf" with two children named Child, both are kept,
    // and if only one of them has a Leaf the result is still a single object. An empty level ends
    // the search early.
    while (slash != std::string_view::npos && !found.empty()) {
        path.remove_prefix(slash + 1);
        slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        std::vector<GameObject*> next;
        for (GameObject* parent : found) {
            const Transform* transform = parent->GetTransform();
            for (std::size_t i = 0; i < transform->GetChildCount(); ++i) {
                GameObject* child = transform->GetChild(i)->GetGameObject();
                if (child->GetName() == name) {
                    next.push_back(child);
                }
            }
        }
        found = std::move(next);
    }
    return found;
}

std::unique_ptr<Component> CreateComponent(const TypeInfo& type) {
    std::unique_ptr<Object> created = type.Create();
    auto* component = dynamic_cast<Component*>(created.get());
    if (!component) {
        return nullptr;
    }
    // Ownership is let go only after the cast has succeeded; on the null return above, created
    // still owns the object and destroys it.
    created.release();
    return std::unique_ptr<Component>(component);
}

// The object's component registered under exactly this name, or null.
Component* FindOwnComponent(const GameObject& object, std::string_view typeName) {
    for (const auto& component : object.GetAllComponents()) {
        if (component->GetTypeName() == typeName) {
            return component.get();
        }
    }
    return nullptr;
}

}  // namespace

// The context is kept by reference and is used again by the destructor, so it must outlive the
// reader.
ObjectTreeReader::ObjectTreeReader(ReadContext& context) : m_context(context) {
    m_context.SetLinker(this);
}

ObjectTreeReader::~ObjectTreeReader() {
    // Sets no linker rather than an earlier one, so a context can serve only one reader at a time.
    m_context.SetLinker(nullptr);
}

void ObjectTreeReader::Link(std::string path, std::string place, Bind bind) {
    // The place is stored because the context has moved on by the time LinkAll reports a bad
    // reference.
    m_links.push_back({std::move(path), std::move(place), std::move(bind)});
}

bool ObjectTreeReader::LinkAll(const std::vector<GameObject*>& roots) {
    // The queue is emptied before any link is bound: a bind that queued another link would not
    // disturb this loop, and a later call starts with none of these links, even after a failure.
    std::vector<PendingLink> links = std::move(m_links);
    m_links.clear();
    // The keys are views of names, not copies, so the names must stay unchanged while the index is
    // in use.
    RootIndex index;
    for (GameObject* root : roots) {
        index.emplace(root->GetName(), root);
    }
    for (PendingLink& link : links) {
        const std::vector<GameObject*> found = FindByPath(index, link.path);
        if (found.empty()) {
            return m_context.FailAt(link.place, "no object '" + link.path + "' in this file");
        }
        if (found.size() > 1) {
            return m_context.FailAt(link.place, std::to_string(found.size()) + " objects are '" +
                                                    link.path + "'; the reference is ambiguous");
        }
        // A bind answers with an error text, and an empty one means that it accepted the object.
        const std::string error = link.bind(*found.front());
        if (!error.empty()) {
            return m_context.FailAt(link.place, "'" + link.path + "' " + error);
        }
    }
    // A failure recorded earlier, while the objects were read, also gives false here.
    return !m_context.Failed();
}

std::unique_ptr<GameObject> ObjectTreeReader::ReadObject(const JsonTree& json,
                                                         std::string_view parentPath,
                                                         std::string_view defaultName) {
    if (!json.is_object()) {
        m_context.Fail("expected an object, got " + detail::DescribeJson(json));
        return nullptr;
    }
    std::unique_ptr<GameObject> object = StartObject(json, defaultName);
    if (!object) {
        return nullptr;
    }
    // A child "Leaf" read under "Root/Child" gets "Root/Child/Leaf", the form in which LinkAll
    // looks objects up.
    const std::string path =
        parentPath.empty() ? object->GetName() : std::string(parentPath) + "/" + object->GetName();
    const auto step = m_context.EnterObject(path);
    for (const auto& [key, member] : json.items()) {
        if (!ReadMember(key, member, *object, path)) {
            return nullptr;
        }
    }
    return object;
}

std::unique_ptr<GameObject> ObjectTreeReader::StartObject(const JsonTree& json,
                                                          std::string_view defaultName) {
    const auto name = json.find("name");
    if (name != json.end() && !name->is_string()) {
        m_context.Fail("expected \"name\" to be a string, got " + detail::DescribeJson(*name));
        return nullptr;
    }
    std::unique_ptr<GameObject> object;
    if (const auto source = json.find("template"); source != json.end()) {
        if (!source->is_string()) {
            m_context.Fail("expected \"template\" to be a path, got " +
                           detail::DescribeJson(*source));
            return nullptr;
        }
        const std::string& path = source->get_ref<const std::string&>();
        Result<std::shared_ptr<GameObject>> prototype = Resources::TryLoad<GameObject>(path);
        if (!prototype) {
            m_context.Fail("template '" + path + "' failed to load: " + prototype.ErrorText());
            return nullptr;
        }
        // The prototype is shared through the resource cache, so the keys that follow are applied
        // to a copy; writing to the prototype would change every later use of the template.
        object = Lifecycle::CloneTree(**prototype);
    } else {
        object = GameObject::CreateDetached(std::string(defaultName));
    }
    // Comes after both branches so that a given name replaces the template's as well. A clone
    // without "name" keeps the name CloneTree gave it, and defaultName is then unused.
    if (name != json.end()) {
        object->SetName(name->get<std::string>());
    }
    return object;
}

bool ObjectTreeReader::ReadMember(const std::string& key, const JsonTree& member,
                                  GameObject& object, const std::string& path) {
    if (key == "name" || key == "template") {
        return true;
    }
    if (key == "tag") {
        if (!member.is_string()) {
            return m_context.Fail("expected \"tag\" to be a string, got " +
                                  detail::DescribeJson(member));
        }
        object.SetTag(member.get<std::string>());
        return true;
    }
    if (key == "layer") {
        int layer = 0;
        const auto step = m_context.EnterField("layer");
        if (!Codec<int>::Read(member, layer, m_context)) {
            return false;
        }
        // 31 passes and 32 fails; the check comes before SetLayer so that a number out of range is
        // not stored.
        if (layer < 0 || layer >= kLayerCount) {
            return m_context.Fail("layer " + std::to_string(layer) + " is outside 0-31");
        }
        object.SetLayer(layer);
        return true;
    }
    if (key == "active") {
        bool active = true;
        const auto step = m_context.EnterField("active");
        if (!Codec<bool>::Read(member, active, m_context)) {
            return false;
        }
        object.SetActive(active);
        return true;
    }
    if (key == "transform") {
        return ReadTransform(member, *object.GetTransform());
    }
    if (key == "components") {
        return ReadComponents(member, object);
    }
    if (key == "children") {
        return ReadChildren(member, object, path);
    }
    return m_context.Fail("unknown key '" + key + "'");
}

bool ObjectTreeReader::ReadTransform(const JsonTree& json, Transform& transform) {
    const auto step = m_context.EnterSection("transform");
    if (!json.is_object()) {
        return m_context.Fail("expected an object, got " + detail::DescribeJson(json));
    }
    // Only the members present are set, so a cloned template keeps its other transform values.
    for (const auto& [key, member] : json.items()) {
        const auto field = m_context.EnterField(key);
        Vector3 vector{};
        if (key == "position" || key == "scale") {
            if (!Codec<Vector3>::Read(member, vector, m_context)) {
                return false;
            }
            if (key == "position") {
                transform.SetLocalPosition(vector);
            } else {
                transform.SetLocalScale(vector);
            }
        } else if (key == "rotation" && member.is_array() && member.size() == 4) {
            Quaternion rotation{};
            if (!Codec<Quaternion>::Read(member, rotation, m_context)) {
                return false;
            }
            transform.SetLocalRotation(rotation);
        } else if (key == "rotation") {
            // Any rotation that is not a list of four lands here, so [0, 90, 0] is read as Euler
            // angles and a list of another length is left to the Vector3 codec to judge.
            if (!Codec<Vector3>::Read(member, vector, m_context)) {
                return false;
            }
            transform.SetLocalEulerAngles(vector);
        } else {
            return m_context.Fail("unknown transform member");
        }
    }
    return true;
}

bool ObjectTreeReader::ReadComponents(const JsonTree& json, GameObject& object) {
    if (!json.is_array()) {
        return m_context.Fail("expected \"components\" to be a list, got " +
                              detail::DescribeJson(json));
    }
    for (const JsonTree& component : json) {
        if (!ReadComponent(component, object)) {
            return false;
        }
    }
    return true;
}

bool ObjectTreeReader::ReadComponent(const JsonTree& json, GameObject& object) {
    const auto typeMember = json.is_object() ? json.find("type") : json.end();
    if (typeMember == json.end() || !typeMember->is_string()) {
        return m_context.Fail("a component needs \"type\" (a string)");
    }
    const std::string& typeName = typeMember->get_ref<const std::string&>();
    const auto step = m_context.EnterComponent(typeName);
    // A Transform entry must not reach AddComponent below, since the object's own one is filled by
    // ReadTransform.
    if (typeName == Transform::kTypeName) {
        return m_context.Fail("the Transform is given by the object's \"transform\"");
    }
    const TypeInfo* type = TypeRegistry::Global().Find(typeName);
    if (!type) {
        return m_context.Fail("unknown type '" + typeName + "'");
    }
    // A one-per-object type is looked up first, so an entry for a Rigidbody the template brought
    // along changes that one, and a second entry in the same list changes the first. Other types
    // get a new component for each entry.
    Component* component = type->IsOnePerObject() ? FindOwnComponent(object, typeName) : nullptr;
    if (!component) {
        // The category is checked before anything is created, so types of another category are not
        // instantiated here.
        std::unique_ptr<Component> created =
            type->GetCategory() == TypeCategory::Component ? CreateComponent(*type) : nullptr;
        if (!created) {
            return m_context.Fail("'" + typeName + "' is not a component content can create");
        }
        component = object.AddComponent(std::move(created));
    }
    if (const auto enabled = json.find("enabled"); enabled != json.end()) {
        bool on = true;
        const auto field = m_context.EnterField("enabled");
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        if (!Codec<bool>::Read(*enabled, on, m_context)) {
            return false;
        }
        if (!behaviour) {
            return m_context.Fail("only behaviours can be switched off");
        }
        behaviour->SetEnabled(on);
    }
    return type->ReadFields(json, type->InstanceOf(*component), m_context, {"type", "enabled"});
}

bool ObjectTreeReader::ReadChildren(const JsonTree& json, GameObject& object,
                                    const std::string& path) {
    if (!json.is_array()) {
        return m_context.Fail("expected \"children\" to be a list, got " +
                              detail::DescribeJson(json));
    }
    for (const JsonTree& childJson : json) {
        // Passing the path on gives each descendant its full path from the root. The child is
        // complete with its own subtree before the parent adopts it.
        std::unique_ptr<GameObject> child = ReadObject(childJson, path);
        if (!child) {
            return false;
        }
        Lifecycle::AdoptDetached(object, std::move(child));
    }
    return true;
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/reflect/ValueCodec.h"

namespace engine {

class GameObject;
class TypeInfo;

namespace detail {
template <class T>
TypeInfo BuildTypeInfo();
}  // namespace detail

// One serialised field: its name (the JSON key), caller-defined flags and its codec.
struct FieldInfo {
    std::string name;
    std::uint32_t flags = 0;
    const ValueCodec* codec = nullptr;
    // The field inside an instance of the type that owns this table.
    std::function<void*(void* instance)> locate;
};

// What a registered method takes: nothing, or one value of these kinds.
enum class ArgumentKind { None, Int, Float, String, Bool, Object };

using CallArgument = std::variant<std::monostate, int, float, std::string, bool, Ref<Object>>;

// A method that persistent calls may invoke by name.
struct MethodInfo {
    std::string name;
    ArgumentKind argument = ArgumentKind::None;
    // Object arguments: what an object path hands over (the object itself or one of its
    // components), or null when that object has none.
    std::function<Object*(GameObject& named)> pickObjectArgument;
    // Calls the method on `receiver` (an instance of the owning type) with an argument of the
    // method's kind.
    std::function<void(Object& receiver, const CallArgument& argument)> invoke;
};

enum class TypeCategory {
    Record,     // a plain value type
    Component,  // attached to game objects, created by name from content
    Object,     // another engine object: data assets, GameObject itself
};

// The field table and methods of one C++ type, built once by TypeOf<T>() from T::Reflect.
class TypeInfo {
public:
    // Registered dotted name (T::kTypeName); empty for unnamed records.
    const std::string& GetName() const { return m_name; }
    TypeCategory GetCategory() const { return m_category; }
    std::type_index GetCppType() const { return m_cppType; }

    // In registration order; a name registered twice keeps its first field.
    const std::vector<FieldInfo>& GetFields() const { return m_fields; }
    const FieldInfo* FindField(std::string_view name) const;
    const std::vector<MethodInfo>& GetMethods() const { return m_methods; }
    const MethodInfo* FindMethod(std::string_view name) const;

    // Components of which an object holds at most one (RectTransform, Rigidbody ...): a
    // component entry naming one that the object already has (from a template) sets its
    // fields rather than adding another.
    bool IsOnePerObject() const { return m_onePerObject; }

    // A new default instance of a component or data-asset type; null for other types.
    std::unique_ptr<Object> Create() const { return m_create ? m_create() : nullptr; }
    // Whether `object` is of this type (or derived from it); false for records.
    bool IsInstance(const Object& object) const { return m_isInstance && m_isInstance(object); }
    // `object` (which IsInstance) as the pointer field locators expect.
    void* InstanceOf(Object& object) const { return m_instanceOf(object); }

    // Fills fields from the members of a JSON object; members not named by a field are errors
    // unless the context ignores them, and `reserved` keys belong to the caller. After a
    // successful read the type's after-read steps run on the instance (base types' first).
    bool ReadFields(const JsonTree& json, void* instance, ReadContext& context,
                    std::initializer_list<std::string_view> reserved = {}) const;
    // Every field whose flags include `requiredFlags`, in registration order.
    JsonTree WriteFields(const void* instance, std::uint32_t requiredFlags = 0) const;

private:
    template <class T>
    friend class TypeBuilder;
    template <class T>
    friend TypeInfo detail::BuildTypeInfo();

    explicit TypeInfo(std::type_index cppType) : m_cppType(cppType) {}

    void AddField(FieldInfo field);
    void AddMethod(MethodInfo method);
    void AddAfterRead(std::function<void(void* instance)> step) {
        m_afterRead.push_back(std::move(step));
    }

    std::string m_name;
    TypeCategory m_category = TypeCategory::Record;
    std::type_index m_cppType;
    std::vector<FieldInfo> m_fields;
    std::vector<MethodInfo> m_methods;
    std::vector<std::function<void(void* instance)>> m_afterRead;
    bool m_onePerObject = false;
    std::function<std::unique_ptr<Object>()> m_create;
    std::function<bool(const Object&)> m_isInstance;
    std::function<void*(Object&)> m_instanceOf;
};

}  // namespace engine

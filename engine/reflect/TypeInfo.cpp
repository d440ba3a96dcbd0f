/*
 * Looks up and fills the tables that TypeBuilder assembles, and moves values between JSON and an
 * instance through them. For each JSON member, ReadFields finds the field by key, locates its
 * memory in the instance and lets the field's codec do the conversion; WriteFields walks the table
 * the other way.
 */
#include "engine/reflect/TypeInfo.h"

#include <algorithm>

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const FieldInfo& field : m_fields) {
        if (field.name == name) {
            return &field;
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const MethodInfo& method : m_methods) {
        if (method.name == name) {
            return &method;
        }
    }
    return nullptr;
}

void TypeInfo::AddField(FieldInfo field) {
    // A later field of the same name is dropped silently, so registration order decides which one
    // stays.
    if (!FindField(field.name)) {
        m_fields.push_back(std::move(field));
    }
}

void TypeInfo::AddMethod(MethodInfo method) {
    // Names alone are compared, so of two overloads registered under one name the first remains.
    if (!FindMethod(method.name)) {
        m_methods.push_back(std::move(method));
    }
}

bool TypeInfo::ReadFields(const JsonTree& json, void* instance, ReadContext& context,
                          std::initializer_list<std::string_view> reserved) const {
    if (!json.is_object()) {
        return context.Fail("expected an object, got " + detail::DescribeJson(json));
    }
    for (const auto& [key, member] : json.items()) {
        // Checked before the field lookup, so a reserved key is skipped even if a field has that
        // name.
        if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) {
            continue;
        }
        const FieldInfo* field = FindField(key);
        if (!field) {
            if (context.GetOptions().ignoreUnknownFields) {
                continue;
            }
            const std::string owner = m_name.empty() ? "this record" : m_name;
            return context.Fail("unknown field '" + key + "' (" + owner + " has no such field)");
        }
        // Stays alive while the codec reads, so that failures inside it name this field.
        const auto step = context.EnterField(key);
        if (!field->codec->Read(member, field->locate(instance), context)) {
            // Fields read before the failure keep their new values, and the after-read steps are
            // not run.
            return false;
        }
    }
    for (const auto& step : m_afterRead) {
        step(instance);
    }
    return true;
}

JsonTree TypeInfo::WriteFields(const void* instance, std::uint32_t requiredFlags) const {
    JsonTree object = JsonTree::object();
    void* mutableInstance = const_cast<void*>(instance);
    for (const FieldInfo& field : m_fields) {
        // All required bits must be set: with requiredFlags 3, flags 1 is skipped and flags 7 is
        // written; 0 lets every field through.
        if ((field.flags & requiredFlags) == requiredFlags) {
            object[field.name] = field.codec->Write(field.locate(mutableInstance));
        }
    }
    return object;
}

}  // namespace engine

/*
 * Looks up registered classes by name and forwards calls and field reads to the objects behind
 * them. Failure travels as nullopt up to the typed templates in the header, which log it and
 * supply a default.
 */
#include "engine/device/JavaBridge.h"

#include "engine/device/DeviceSystem.h"

namespace engine {

// The base object knows no method, so a plug-in overrides only what it offers.
std::optional<JavaValue> JavaObject::Call(std::string_view, const JavaArguments&) {
    return std::nullopt;
}

std::optional<JavaValue> JavaObject::Get(std::string_view) {
    return std::nullopt;
}

void JavaBridge::RegisterClass(std::string className, JavaObjectPtr javaClass) {
    m_classes.insert_or_assign(std::move(className), std::move(javaClass));
}

JavaObjectPtr JavaBridge::FindClass(std::string_view className) const {
    const auto found = m_classes.find(className);
    return found == m_classes.end() ? nullptr : found->second;
}

std::optional<JavaValue> JavaInstance::Invoke(std::string_view method,
                                              const JavaArguments& arguments) const {
    // An empty handle answers like an unknown method, so callers need no check first.
    return m_object ? m_object->Call(method, arguments) : std::nullopt;
}

std::optional<JavaValue> JavaInstance::Read(std::string_view field) const {
    return m_object ? m_object->Get(field) : std::nullopt;
}

JavaClass::JavaClass(std::string className) {
    const DeviceSystem* device = DeviceSystem::Current();
    JavaObjectPtr found = device ? device->GetJavaBridge().FindClass(className) : nullptr;
    if (!found) {
        Log::Error("Java bridge: class " + className + " is not there");
    }
    // The name is kept even when nothing was found, so later errors can still say which class was
    // meant.
    m_class = JavaInstance(std::move(found), std::move(className));
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

class JavaObject;
class JavaInstance;
using JavaObjectPtr = std::shared_ptr<JavaObject>;
// A task handed to the Java side (java.lang.Runnable).
using JavaRunnable = std::function<void()>;
// What crosses the bridge: nothing (void), a boolean, an int, a text, an object or a task.
using JavaValue =
    std::variant<std::monostate, bool, std::int32_t, std::string, JavaObjectPtr, JavaRunnable>;
using JavaArguments = std::vector<JavaValue>;

// An object of the Java side; on the desktop a plug-in plays it. A class is an object whose
// methods and fields are the class's static ones. Main thread unless the plug-in says otherwise.
class JavaObject {
public:
    virtual ~JavaObject() = default;
    // The method's answer; nullopt when there is no such method.
    virtual std::optional<JavaValue> Call(std::string_view method, const JavaArguments& arguments);
    // The field's value; nullopt when there is no such field.
    virtual std::optional<JavaValue> Get(std::string_view field);
};

// The Java classes the bridge knows, by their full name. Main thread only.
class JavaBridge {
public:
    // Replaces any class registered under the name.
    void RegisterClass(std::string className, JavaObjectPtr javaClass);
    // nullptr when no such class is registered.
    JavaObjectPtr FindClass(std::string_view className) const;

private:
    std::map<std::string, JavaObjectPtr, std::less<>> m_classes;
};

namespace detail {

template <class T>
JavaValue ToJavaValue(T&& value) {
    using Plain = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<Plain, bool> || std::is_same_v<Plain, JavaObjectPtr> ||
                  std::is_same_v<Plain, JavaRunnable> || std::is_same_v<Plain, JavaValue>) {
        return JavaValue(std::forward<T>(value));
    } else if constexpr (std::is_same_v<Plain, JavaInstance>) {
        return JavaValue(value.Object());
    } else if constexpr (std::is_invocable_v<Plain>) {
        return JavaValue(JavaRunnable(std::forward<T>(value)));
    } else if constexpr (std::is_integral_v<Plain>) {
        return JavaValue(static_cast<std::int32_t>(value));
    } else {
        return JavaValue(std::string(std::forward<T>(value)));
    }
}

// The answer as R: R's default, with an error, when the call failed or answered another type.
template <class R>
R FromJavaValue(const std::optional<JavaValue>& answer, const std::string& what) {
    if constexpr (std::is_void_v<R>) {
        if (!answer) {
            Log::Error("Java bridge: " + what + " does not exist");
        }
    } else {
        if (answer && std::holds_alternative<R>(*answer)) {
            return std::get<R>(*answer);
        }
        Log::Error("Java bridge: " + what +
                   (answer ? " answered another type" : " does not exist"));
        return R{};
    }
}

}  // namespace detail

// An object reached through the bridge (like a JNI global reference). Calls on an empty
// handle, unknown methods and answers of another type log an error and give R's default.
class JavaInstance {
public:
    JavaInstance() = default;
    JavaInstance(JavaObjectPtr object, std::string name)
        : m_object(std::move(object)), m_name(std::move(name)) {}

    bool IsSet() const { return m_object != nullptr; }
    const JavaObjectPtr& Object() const { return m_object; }

    template <class R = void, class... Args>
    R Call(std::string_view method, Args&&... args) const {
        return detail::FromJavaValue<R>(
            Invoke(method, {detail::ToJavaValue(std::forward<Args>(args))...}),
            m_name + "." + std::string(method));
    }
    template <class R>
    R Get(std::string_view field) const {
        return detail::FromJavaValue<R>(Read(field), m_name + "." + std::string(field));
    }

private:
    std::optional<JavaValue> Invoke(std::string_view method, const JavaArguments& arguments) const;
    std::optional<JavaValue> Read(std::string_view field) const;

    JavaObjectPtr m_object;
    std::string m_name;
};

// A Java class by its full name, looked up in the current engine's bridge when made; its static
// methods and fields. A class that is not registered logs an error when looked up and then
// answers every call as an empty handle does.
class JavaClass {
public:
    explicit JavaClass(std::string className);

    bool IsFound() const { return m_class.IsSet(); }

    template <class R = void, class... Args>
    R CallStatic(std::string_view method, Args&&... args) const {
        return m_class.Call<R>(method, std::forward<Args>(args)...);
    }
    template <class R>
    R GetStatic(std::string_view field) const {
        return m_class.Get<R>(field);
    }

private:
    JavaInstance m_class;
};

}  // namespace engine

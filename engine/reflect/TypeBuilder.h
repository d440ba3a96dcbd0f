/*
 * Turns the typed member pointers named in a Reflect function into the type-erased table that
 * TypeInfo works with. TypeOf<T>() builds the table on its first call through BuildTypeInfo, which
 * sets the hooks for engine objects and then runs T::Reflect with a TypeBuilder. Base<B>() goes
 * through TypeOf<B>(), so a parent's table is complete before its entries are copied. The record
 * codec at the end reads and writes through the same tables, which lets records nest.
 */
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/object/GameObject.h"
#include "engine/reflect/Codecs.h"
#include "engine/reflect/MathCodecs.h"
#include "engine/reflect/ObjectRefCodec.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

template <class T>
class TypeBuilder;

// A type with a field table: `static void Reflect(engine::TypeBuilder<T>& t)` in the class.
template <class T>
concept HasReflect = requires {
    &T::Reflect;
};

template <class T>
const TypeInfo& TypeOf();

namespace detail {

// Left undefined on purpose of selection: a method parameter of a type without a specialisation
// below does not compile.
template <class A>
struct ArgumentTraits;

template <>
struct ArgumentTraits<int> {
    static constexpr ArgumentKind kKind = ArgumentKind::Int;
    static int From(const CallArgument& argument) {
        // get_if gives null when the argument holds another kind, so a mismatch yields the default
        // value instead of an exception.
        const int* value = std::get_if<int>(&argument);
        return value ? *value : 0;
    }
};

template <>
struct ArgumentTraits<float> {
    static constexpr ArgumentKind kKind = ArgumentKind::Float;
    static float From(const CallArgument& argument) {
        // An int is not converted here: an argument holding int 2 gives 0.0f, so a whole number
        // must be made a float before the call.
        const float* value = std::get_if<float>(&argument);
        return value ? *value : 0.0f;
    }
};

template <>
struct ArgumentTraits<bool> {
    static constexpr ArgumentKind kKind = ArgumentKind::Bool;
    static bool From(const CallArgument& argument) {
        const bool* value = std::get_if<bool>(&argument);
        return value && *value;
    }
};

template <class S>
requires(std::same_as<S, std::string> ||
         std::same_as<S, std::string_view>) struct ArgumentTraits<S> {
    static constexpr ArgumentKind kKind = ArgumentKind::String;
    static S From(const CallArgument& argument) {
        const std::string* value = std::get_if<std::string>(&argument);
        // For std::string_view the result points into the string held by `argument`, and is valid
        // only as long as that string.
        return value ? S(*value) : S();
    }
};

template <class U>
requires std::is_base_of_v<Object, U>
struct ArgumentTraits<U*> {
    static constexpr ArgumentKind kKind = ArgumentKind::Object;
    static Object* Pick(GameObject& named) { return PickObject<U>(named); }
    static U* From(const CallArgument& argument) {
        const Ref<Object>* value = std::get_if<Ref<Object>>(&argument);
        // An object of another class arrives as null, so methods taking an object pointer have to
        // expect null.
        return value ? dynamic_cast<U*>(value->Get()) : nullptr;
    }
};

template <class T>
TypeInfo BuildTypeInfo() {
    TypeInfo info(typeid(T));
    // The lookup also finds a name inherited from a parent, so a derived class needs its own
    // kTypeName to be told apart. Without any name the table stays unnamed and TypeRegistry
    // refuses it.
    if constexpr (requires { T::kTypeName; }) {
        info.m_name = std::string(T::kTypeName);
    }
    if constexpr (std::is_base_of_v<Object, T>) {
        info.m_category =
            std::is_base_of_v<Component, T> ? TypeCategory::Component : TypeCategory::Object;
        info.m_isInstance = [](const Object& object) {
            return dynamic_cast<const T*>(&object) != nullptr;
        };
        // The cast is unchecked, hence the need for IsInstance first. The result must be exactly a
        // T* before it becomes void*, because the field locators cast it back to T*.
        info.m_instanceOf = [](Object& object) -> void* { return static_cast<T*>(&object); };
        // For abstract types and those without a default constructor m_create stays empty, and
        // Create() returns null.
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info.m_create = [] { return std::unique_ptr<Object>(std::make_unique<T>()); };
        }
    }
    if constexpr (HasReflect<T>) {
        // HasReflect is also satisfied by an inherited Reflect, but that one takes the parent's
        // builder; the assert stops the build with a readable message.
        static_assert(std::is_invocable_v<decltype(&T::Reflect), TypeBuilder<T>&>,
                      "declare static void Reflect(engine::TypeBuilder<ThisClass>&) in this class; "
                      "inherited fields come from t.Base<Parent>()");
        TypeBuilder<T> builder(info);
        T::Reflect(builder);
    }
    return info;
}

}  // namespace detail

// Fills a type's table inside its Reflect function:
//   t.Base<Parent>().Field("m_rows", &Shelf::m_rows).Method("Refresh", &Shelf::Refresh);
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : m_info(info) {}

    // Every field and method of a reflected base class, first.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
        // AddField and AddMethod keep the first entry of a name, so with Base called first a
        // parent's entry wins over one of the same name in T.
        const TypeInfo& base = TypeOf<B>();
        for (const FieldInfo& field : base.GetFields()) {
            FieldInfo inherited = field;
            // The pointer passed in is a T*, while the parent's locator expects a B*. Going
            // through both types lets the compiler adjust the address: if B lies 16 bytes into T,
            // 0x1000 becomes 0x1010. A direct cast from void* to B* would skip that.
            inherited.locate = [inner = field.locate](void* instance) {
                return inner(static_cast<B*>(static_cast<T*>(instance)));
            };
            m_info.AddField(std::move(inherited));
        }
        for (const MethodInfo& method : base.GetMethods()) {
            // Methods are copied as they are, since their invoke takes an Object& and casts it to
            // the parent type itself.
            m_info.AddMethod(method);
        }
        for (const auto& step : base.m_afterRead) {
            m_info.AddAfterRead(
                [step](void* instance) { step(static_cast<B*>(static_cast<T*>(instance))); });
        }
        return *this;
    }

    // A member function run on the instance after its fields were read from content (to
    // re-derive state that setters would keep).
    template <class C>
    requires std::is_base_of_v<C, T> TypeBuilder& AfterRead(void (C::*step)()) {
        // `step` may belong to a parent C, but the void* holds a T*, so it is cast to T and the
        // member call converts further.
        m_info.AddAfterRead([step](void* instance) { (static_cast<T*>(instance)->*step)(); });
        return *this;
    }

    // Marks a component type of which an object holds at most one (see IsOnePerObject).
    TypeBuilder& OnePerObject() {
        m_info.m_onePerObject = true;
        return *this;
    }

    template <class C, class M>
    requires std::is_base_of_v<C, T> TypeBuilder& Field(std::string name, M C::*member,
                                                        std::uint32_t flags = 0) {
        // The codec follows from the member's declared type M. Its address is kept, so the codec
        // has to outlive the table.
        m_info.AddField({std::move(name), flags, &CodecFor<M>(), [member](void* instance) -> void* {
                             return &(static_cast<T*>(instance)->*member);
                         }});
        return *this;
    }

    // Methods of zero or one argument (int, float, bool, string, or a pointer to an engine
    // object); what they return is dropped.
    template <class C, class R, class... A>
    requires std::is_base_of_v<C, T> TypeBuilder& Method(std::string name, R (C::*method)(A...)) {
        // Stripping const and references lets a `const std::string&` parameter use the std::string
        // traits. The converted value is a temporary that lives until the call returns, so a
        // method must not keep a reference to it.
        return AddMethod<std::remove_cvref_t<A>...>(
            std::move(name), [method](T& self, auto&&... args) { (self.*method)(args...); });
    }
    template <class C, class R, class... A>
    requires std::is_base_of_v<C, T> TypeBuilder& Method(std::string name,
                                                         R (C::*method)(A...) const) {
        // Pointers to const member functions are a distinct type and need this overload of their
        // own.
        return AddMethod<std::remove_cvref_t<A>...>(
            std::move(name), [method](T& self, auto&&... args) { (self.*method)(args...); });
    }

private:
    template <class... A, class Call>
    TypeBuilder& AddMethod(std::string name, Call call) {
        static_assert(std::is_base_of_v<Object, T>, "methods are registered on engine objects");
        static_assert(sizeof...(A) <= 1, "registered methods take zero or one argument");
        MethodInfo method;
        method.name = std::move(name);
        if constexpr (sizeof...(A) == 0) {
            method.invoke = [call](Object& receiver, const CallArgument&) {
                call(static_cast<T&>(receiver));
            };
        } else {
            using Traits = detail::ArgumentTraits<A...>;
            method.argument = Traits::kKind;
            // Other kinds leave pickObjectArgument empty, so check the kind before calling it.
            if constexpr (Traits::kKind == ArgumentKind::Object) {
                method.pickObjectArgument = &Traits::Pick;
            }
            method.invoke = [call](Object& receiver, const CallArgument& argument) {
                // The receiver cast is unchecked: the caller must pass an object that really is a
                // T.
                call(static_cast<T&>(receiver), Traits::From(argument));
            };
        }
        m_info.AddMethod(std::move(method));
        return *this;
    }

    TypeInfo& m_info;
};

// The table of T, built on first use from T::Reflect (a type without Reflect has no fields).
template <class T>
const TypeInfo& TypeOf() {
    // One table per type at a fixed address, which TypeRegistry relies on when it compares
    // pointers. T::Reflect must not call TypeOf<T>() itself, as re-entering the initialisation of
    // a static is undefined.
    static const TypeInfo info = detail::BuildTypeInfo<T>();
    return info;
}

// Records (plain types with a Reflect function): a JSON object of their fields; null keeps
// the defaults.
template <class T>
requires(HasReflect<T> && !std::is_base_of_v<Object, T>) struct Codec<T> {
    static constexpr ValueKind kKind = ValueKind::Record;
    static const TypeInfo* Record() { return &TypeOf<T>(); }
    static bool Read(const JsonTree& json, T& value, ReadContext& context) {
        // Null succeeds without entering ReadFields, so the after-read steps do not run either.
        return json.is_null() || TypeOf<T>().ReadFields(json, &value, context);
    }
    static JsonTree Write(const T& value) { return TypeOf<T>().WriteFields(&value); }
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/reflect/Codecs.h"
#include "engine/reflect/PersistentCall.h"

namespace engine {
namespace detail {

// The kind of call argument an event argument of type A is handed on as.
template <class A>
constexpr ArgumentKind RaisedArgumentKind() {
    using V = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<V, bool>) {
        return ArgumentKind::Bool;
    } else if constexpr (std::is_integral_v<V>) {
        return ArgumentKind::Int;
    } else if constexpr (std::is_floating_point_v<V>) {
        return ArgumentKind::Float;
    } else if constexpr (std::is_convertible_v<V, std::string>) {
        return ArgumentKind::String;
    } else {
        static_assert(std::is_pointer_v<V> &&
                          std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<V>>>,
                      "a raised argument is a number, a bool, a text or an engine object pointer");
        return ArgumentKind::Object;
    }
}

template <class A>
CallArgument ToCallArgument(const A& argument) {
    constexpr ArgumentKind kind = RaisedArgumentKind<A>();
    if constexpr (kind == ArgumentKind::Bool) {
        return argument;
    } else if constexpr (kind == ArgumentKind::Int) {
        return static_cast<int>(argument);
    } else if constexpr (kind == ArgumentKind::Float) {
        return static_cast<float>(argument);
    } else if constexpr (kind == ArgumentKind::String) {
        return std::string(argument);
    } else {
        return Ref<Object>(const_cast<Object*>(static_cast<const Object*>(argument)));
    }
}

}  // namespace detail

// An event that both content and code can listen to (a button's onClick, a timeline marker):
// Invoke runs the authored persistent calls first, in order, then the code listeners over a
// snapshot taken when it starts. Persistent calls (a registered method of a component on a
// target object) get their own fixed argument, or, when marked "raised" (events of one argument
// only), the argument the event is raised with; the JSON form is the list of calls, a raised one
// carrying "raised": true.
// The one event type of authored events: UiEvent<> is the event without arguments. A copy
// (Instantiate) keeps the authored calls, retargeted to the copied objects; code listeners stay
// with the original. A move takes everything. Main thread.
template <class... Args>
class UiEvent {
public:
    UiEvent() = default;
    UiEvent(const UiEvent& other)
        : m_persistentCalls(other.m_persistentCalls), m_raised(other.m_raised) {}
    UiEvent& operator=(const UiEvent& other) {
        m_persistentCalls = other.m_persistentCalls;
        m_raised = other.m_raised;
        m_listeners.clear();
        return *this;
    }
    UiEvent(UiEvent&&) noexcept = default;
    UiEvent& operator=(UiEvent&&) noexcept = default;

    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    ListenerId AddListener(Listener listener) {
        m_listeners.push_back({++m_lastId, std::make_shared<Listener>(std::move(listener))});
        return m_lastId;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(m_listeners, [id](const Entry& entry) { return entry.id == id; });
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    std::size_t ListenerCount() const { return m_listeners.size(); }

    // The authored calls, filled by the content loader.
    std::vector<PersistentCall>& GetPersistentCalls() { return m_persistentCalls; }
    const std::vector<PersistentCall>& GetPersistentCalls() const { return m_persistentCalls; }
    void AddPersistentCall(PersistentCall call, bool raised = false) {
        m_persistentCalls.push_back(std::move(call));
        SetRaised(m_persistentCalls.size() - 1, raised);
    }
    // Whether the call at `index` gets the raised argument in place of its own.
    bool IsRaised(std::size_t index) const { return index < m_raised.size() && m_raised[index]; }
    void SetRaised(std::size_t index, bool raised) {
        if (m_raised.size() <= index) {
            m_raised.resize(index + 1, false);
        }
        m_raised[index] = raised;
    }

    // Safe when a call changes or destroys the event: it runs over copies taken first.
    void Invoke(Args... args) const {
        const std::vector<PersistentCall> calls = m_persistentCalls;
        const std::vector<bool> raised = m_raised;
        const std::vector<Entry> listeners = m_listeners;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            if constexpr (sizeof...(Args) == 1) {
                if (i < raised.size() && raised[i]) {
                    InvokeRaised(calls[i], args...);
                    continue;
                }
            }
            calls[i].Invoke();
        }
        for (const Entry& entry : listeners) {
            (*entry.listener)(args...);
        }
    }

private:
    template <class A>
    static void InvokeRaised(const PersistentCall& call, const A& argument) {
        if (!call.IsValid()) {
            return;
        }
        PersistentCall(call.GetTarget(), call.GetComponentType()->GetName(), call.GetMethod()->name,
                       detail::ToCallArgument(argument))
            .Invoke();
    }

    struct Entry {
        ListenerId id;
        std::shared_ptr<Listener> listener;
    };

    std::vector<PersistentCall> m_persistentCalls;
    std::vector<bool> m_raised;
    std::vector<Entry> m_listeners;
    ListenerId m_lastId = 0;
};

template <class... Args>
struct Codec<UiEvent<Args...>> {
    static constexpr ValueKind kKind = ValueKind::Event;
    static bool Read(const JsonTree& json, UiEvent<Args...>& value, ReadContext& context) {
        if (!json.is_array()) {
            return Codec<std::vector<PersistentCall>>::Read(json, value.GetPersistentCalls(),
                                                            context);
        }
        std::vector<PersistentCall>& calls = value.GetPersistentCalls();
        calls.assign(json.size(), PersistentCall());
        for (std::size_t i = 0; i < json.size(); ++i) {
            const auto step = context.EnterIndex(i);
            const auto raised = json[i].is_object() ? json[i].find("raised") : json[i].end();
            if (raised == json[i].end()) {
                value.SetRaised(i, false);
                if (!Codec<PersistentCall>::Read(json[i], calls[i], context)) {
                    return false;
                }
                continue;
            }
            if (!raised->is_boolean()) {
                return context.Fail("\"raised\" is true or false");
            }
            JsonTree call = json[i];
            call.erase("raised");
            if (!Codec<PersistentCall>::Read(call, calls[i], context)) {
                return false;
            }
            if (raised->template get<bool>() && !ReadRaised(calls[i], context)) {
                return false;
            }
            value.SetRaised(i, raised->template get<bool>());
        }
        return true;
    }
    static JsonTree Write(const UiEvent<Args...>& value) {
        JsonTree list = Codec<std::vector<PersistentCall>>::Write(value.GetPersistentCalls());
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (value.IsRaised(i) && list[i].is_object()) {
                list[i].erase("argument");
                list[i]["raised"] = true;
            }
        }
        return list;
    }

private:
    // A raised call needs an event of one argument and a method taking that kind.
    static bool ReadRaised(const PersistentCall& call, ReadContext& context) {
        if constexpr (sizeof...(Args) != 1) {
            (void)call;
            return context.Fail("this event raises no single argument to hand on");
        } else {
            if (call.GetMethod()->argument != detail::RaisedArgumentKind<Args...>()) {
                return context.Fail(call.GetMethod()->name +
                                    " does not take the argument this event is raised with");
            }
            return true;
        }
    }
};

}  // namespace engine

#pragma once

#include <string>
#include <utility>
#include <variant>

namespace engine {

// Why an operation failed: a text for logs and reports.
struct Error {
    std::string message;
};

// The outcome of a codec operation: a value, or an error text. Reading the value of a failed
// result (or the error of a good one) throws std::bad_variant_access.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : m_state(std::in_place_index<1>, std::move(error)) {}

    bool Ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return Ok(); }

    T& Value() & { return std::get<0>(m_state); }
    const T& Value() const& { return std::get<0>(m_state); }
    T&& Value() && { return std::get<0>(std::move(m_state)); }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }

    const std::string& ErrorText() const { return std::get<1>(m_state).message; }

private:
    std::variant<T, Error> m_state;
};

}  // namespace engine

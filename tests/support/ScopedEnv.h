/*
 * Swaps an environment variable for the lifetime of one object: the old value is read before the
 * new one is applied, and the destructor puts it back.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace testing_support {

// Sets (or with nullopt unsets) an environment variable and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_previous = old;
        }
        Apply(value);
    }
    ~ScopedEnv() { Apply(m_previous); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(m_name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(m_name.c_str());
        }
    }
    std::string m_name;
    // Empty when the variable did not exist before, so the destructor unsets it instead of leaving
    // an empty value.
    std::optional<std::string> m_previous;
};

}  // namespace testing_support

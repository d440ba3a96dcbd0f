/*
 * Forwards static preference calls to the store set by Bind and does no storing of its own. Calls
 * that need a store fetch it through Store, which also reports a missing one, and answer a
 * fallback when it is null. Bind has to come before the first read or write, or reads get defaults
 * and writes are lost.
 */
#include "engine/storage/Preferences.h"

#include "engine/log/Log.h"
#include "engine/storage/PreferencesStore.h"

namespace engine {
namespace {

// Plain globals without a lock, as all callers share one thread; the store belongs to whoever
// bound it.
PreferencesStore* g_store = nullptr;
bool g_reportedUnbound = false;

// The bound store, or nullptr after reporting (once) that there is none.
PreferencesStore* Store() {
    if (g_store == nullptr && !g_reportedUnbound) {
        g_reportedUnbound = true;
        Log::Error("Preferences: no store is bound; reads answer defaults and writes are dropped");
    }
    return g_store;
}

}  // namespace

void Preferences::Bind(PreferencesStore* store) {
    g_store = store;
    // Arms the report again, so a later call without a store is logged once more.
    g_reportedUnbound = false;
}

PreferencesStore* Preferences::Bound() {
    // Bypasses Store, so asking whether a store is bound logs nothing.
    return g_store;
}

void Preferences::SetInt(std::string_view key, std::int32_t value) {
    if (PreferencesStore* store = Store()) {
        store->SetInt(key, value);
    }
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t defaultValue) {
    PreferencesStore* store = Store();
    return store != nullptr ? store->GetInt(key, defaultValue) : defaultValue;
}

void Preferences::SetFloat(std::string_view key, float value) {
    if (PreferencesStore* store = Store()) {
        store->SetFloat(key, value);
    }
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    PreferencesStore* store = Store();
    return store != nullptr ? store->GetFloat(key, defaultValue) : defaultValue;
}

void Preferences::SetString(std::string_view key, std::string value) {
    if (PreferencesStore* store = Store()) {
        store->SetString(key, std::move(value));
    }
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    PreferencesStore* store = Store();
    // The default is copied into a string, so the result does not depend on the caller's view.
    return store != nullptr ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

bool Preferences::HasKey(std::string_view key) {
    PreferencesStore* store = Store();
    return store != nullptr && store->HasKey(key);
}

void Preferences::DeleteKey(std::string_view key) {
    if (PreferencesStore* store = Store()) {
        store->DeleteKey(key);
    }
}

void Preferences::DeleteAll() {
    if (PreferencesStore* store = Store()) {
        store->DeleteAll();
    }
}

bool Preferences::Save() {
    PreferencesStore* store = Store();
    return store != nullptr && store->Save();
}

}  // namespace engine

/*
 * Provides the base for the core tests: a fixture that clears the core's global state after each
 * test, and a save-data manager that lives in memory. The save data joins key and sub-key into one
 * map key and keeps each value as JSON, so the typed getters share one Read while the setters
 * write to the map directly. Save, pause and quit store nothing; they record their calls in a log,
 * if one was given, so a test can check when they happened.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/facade/Umbrella.h"
#include "core/startup/Bootstrap.h"
#include "core/utils/WebImageHook.h"
#include "support/EngineTest.h"

namespace core_test {

// A fresh engine per test, and no facade, factories or hooks left over from the last one.
class CoreTest : public testing_support::EngineTest {
protected:
    using EngineTest::EngineTest;

    // The base tear-down runs first, while the facade and the hooks are still there for whatever
    // uses them as it ends. The globals are emptied after that.
    void TearDown() override {
        EngineTest::TearDown();
        QvCore::Umbrella::Reset();
        QvCore::Bootstrap::SetServiceFactories({});
        QvCore::Facade::ProgressManagerAccess::SetRecordFactory({});
        QvCore::Utils::WebImageService::Install(nullptr);
    }
};

// Save buckets in memory: one map of full keys (key + sub-key) to JSON values.
class MemorySaveData final : public QvCore::Services::ISaveDataManager {
public:
    explicit MemorySaveData(testing_support::CallLog* log = nullptr) : m_log(log) {}

    int GetInt(const std::string& key, const std::string& subKey, int defaultValue) override {
        return Read(key, subKey, defaultValue);
    }
    std::int64_t GetLong(const std::string& key, const std::string& subKey,
                         std::int64_t defaultValue) override {
        return Read(key, subKey, defaultValue);
    }
    std::string GetString(const std::string& key, const std::string& subKey,
                          const std::string& defaultValue) override {
        return Read(key, subKey, defaultValue);
    }
    bool GetBool(const std::string& key, const std::string& subKey, bool defaultValue) override {
        return Read(key, subKey, defaultValue);
    }
    float GetFloat(const std::string& key, const std::string& subKey, float defaultValue) override {
        return Read(key, subKey, defaultValue);
    }
    void SetInt(const std::string& key, const std::string& subKey, int value) override {
        values[key + subKey] = value;
    }
    void SetLong(const std::string& key, const std::string& subKey, std::int64_t value) override {
        values[key + subKey] = value;
    }
    void SetString(const std::string& key, const std::string& subKey,
                   const std::string& value) override {
        values[key + subKey] = value;
    }
    void SetBool(const std::string& key, const std::string& subKey, bool value) override {
        values[key + subKey] = value;
    }
    void SetFloat(const std::string& key, const std::string& subKey, float value) override {
        values[key + subKey] = value;
    }
    engine::JsonTree GetList(const std::string& key, const std::string& subKey) override {
        // A missing list reads as an empty JSON array and not as null, so a caller can loop over
        // it at once.
        return Read(key, subKey, engine::JsonTree::array());
    }
    void SetList(const std::string& key, const std::string& subKey,
                 const engine::JsonTree& items) override {
        values[key + subKey] = items;
    }
    JsonPairs GetDictionary(const std::string& key, const std::string& subKey) override {
        // SetDictionary stores two parallel lists under "key" and "value", and this splits them
        // again. With nothing stored, the empty object has no "key" and `pairs` is returned as it
        // was built.
        const engine::JsonTree stored = Read(key, subKey, engine::JsonTree::object());
        JsonPairs pairs;
        if (stored.contains("key")) {
            pairs.keys = stored["key"];
            pairs.values = stored["value"];
        }
        return pairs;
    }
    void SetDictionary(const std::string& key, const std::string& subKey,
                       const JsonPairs& pairs) override {
        values[key + subKey] = {{"key", pairs.keys}, {"value", pairs.values}};
    }
    void DeleteKey(const std::string& key, const std::string& subKey) override {
        values.erase(key + subKey);
    }
    void Save() override { Record("SaveDataManager.Save"); }
    void DoOnApplicationPause(bool pause) override {
        // The flag is part of the recorded text, so a log tells a pause from a resume.
        Record(pause ? "SaveDataManager.Pause(true)" : "SaveDataManager.Pause(false)");
    }
    void DoOnApplicationQuit() override { Record("SaveDataManager.Quit"); }

    // Public, so that tests can place and inspect values under the full key without going through
    // the interface.
    std::map<std::string, engine::JsonTree> values;

private:
    // The default is returned only when the key is absent. A stored value is converted to T, so it
    // must be read as a type that its JSON can give: text written by SetString cannot be read by
    // GetInt.
    template <class T>
    T Read(const std::string& key, const std::string& subKey, T defaultValue) const {
        const auto found = values.find(key + subKey);
        return found == values.end() ? defaultValue : found->second.get<T>();
    }
    void Record(const std::string& call) {
        if (m_log) {
            m_log->Add(call);
        }
    }

    // Not owned, and null when a test needs the storage alone; a log that is given must outlive
    // this object.
    testing_support::CallLog* m_log;
};

}  // namespace core_test

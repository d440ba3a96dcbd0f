#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/resource/DataAsset.h"
#include "engine/resource/Resources.h"

namespace QvGameplay {

// A tuning data asset loaded once by its type name: at the path of its registered name, else
// under "Configs/" by the name's last part. T derives from GenericConfig<T> and declares
// ENGINE_DATA_ASSET. Main thread.
template <class T>
class GenericConfig : public engine::DataAsset {
public:
    static constexpr std::string_view CONFIG_LOCATION_OLD = "Configs";

    // The held asset, loaded on first use; null when neither path holds one.
    static std::shared_ptr<T> Instance() {
        if (!s_instance) {
            s_instance = Load();
        }
        return s_instance;
    }
    // Replaces the held asset (null forgets it, so the next Instance() loads again).
    static void SetInstance(std::shared_ptr<T> instance) { s_instance = std::move(instance); }

    static std::shared_ptr<T> Load() {
        const std::string primary(T::kTypeName);
        const std::string fallback = std::string(CONFIG_LOCATION_OLD) + "/" + ShortName();
        engine::Result<std::shared_ptr<T>> loaded = engine::Resources::TryLoad<T>(primary);
        if (loaded) {
            return loaded.Value();
        }
        engine::Result<std::shared_ptr<T>> old = engine::Resources::TryLoad<T>(fallback);
        if (old) {
            return old.Value();
        }
        engine::Log::Error("No " + primary + " tuning asset at '" + primary + "' or '" + fallback +
                           "': " + old.ErrorText());
        return nullptr;
    }

protected:
    GenericConfig() = default;

private:
    static std::string ShortName() {
        const std::string_view name = T::kTypeName;
        const std::size_t dot = name.rfind('.');
        return std::string(dot == std::string_view::npos ? name : name.substr(dot + 1));
    }

    static inline std::shared_ptr<T> s_instance;
};

}  // namespace QvGameplay

#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/facade/Vorlane.h"
#include "core/utils/ListExtensions.h"
#include "core/utils/MonoSingleton.h"
#include "engine/storage/Preferences.h"

namespace QvGameplay {

// A singleton component holding a list and a persisted cursor into it (C is the concrete
// accessor, registered with ENGINE_COMPONENT). The cursor lives in the preferences store under
// the save key followed by the sub-key, or, with UseBuckets, in the save bucket that owns the
// save key (through the game facade; a key no bucket owns is not kept).
//
// With m_loop, reads past the end wrap over the whole list (m_loopLastX of 0 or less) or over
// its last m_loopLastX items, and negative indexes read the first item. Without looping m_clamp
// caps an index at the last item. An empty list, or an index still outside it, reads as none.
// A C that overrides Init calls Accessor::Init first. Main thread.
template <class C, class T>
class Accessor : public QvCore::Utils::MonoSingleton<C> {
public:
    // The stored cursor, or defaultValue when none is stored.
    int GetIndex(int defaultValue) const {
        if (m_useBuckets) {
            return Vorlane::GetInt(m_saveKey, defaultValue, m_saveSubKey);
        }
        return engine::Preferences::GetInt(m_saveKey + m_saveSubKey, defaultValue);
    }
    void SetIndex(int value) {
        if (m_useBuckets) {
            Vorlane::SetInt(m_saveKey, value, m_saveSubKey);
        } else {
            engine::Preferences::SetInt(m_saveKey + m_saveSubKey, value);
        }
    }
    void IncrementIndex(int increment) { SetIndex(GetIndex(0) + increment); }

    std::optional<T> GetCurrent() const { return Get(GetIndex(0)); }
    std::optional<T> Get(int index) const {
        const std::optional<std::size_t> at = Adjust(index);
        if (!at) {
            return std::nullopt;
        }
        return m_list[*at];
    }

    std::vector<T>& GetList() { return m_list; }
    const std::vector<T>& GetList() const { return m_list; }
    void SetList(std::vector<T> list) { m_list = std::move(list); }
    void SetList(std::span<const T> items) { m_list.assign(items.begin(), items.end()); }
    void Add(const std::vector<T>& list) { m_list.insert(m_list.end(), list.begin(), list.end()); }
    void Add(const T& item) { m_list.push_back(item); }
    // One occurrence of each.
    void Remove(const std::vector<T>& list) {
        for (const T& item : list) {
            Remove(item);
        }
    }
    // The first occurrence.
    void Remove(const T& item) {
        const auto found = std::find(m_list.begin(), m_list.end(), item);
        if (found != m_list.end()) {
            m_list.erase(found);
        }
    }
    // A uniformly chosen item; none for an empty list.
    std::optional<T> GetRandom() const {
        if (m_list.empty()) {
            return std::nullopt;
        }
        return QvCore::Utils::ListExtensions::GetRandom(m_list);
    }

    std::vector<T> m_list;
    bool m_clamp = false;
    bool m_loop = true;
    int m_loopLastX = -1;
    std::string m_saveKey;
    std::string m_saveSubKey;
    bool m_useBuckets = false;

protected:
    Accessor() = default;
    Accessor(const Accessor& other) = default;

    // Takes the cursor's place from the three overridables below.
    void Init() override {
        m_saveKey = SetIndexSaveKey();
        m_saveSubKey = SetIndexSaveSubKey();
        m_useBuckets = UseBuckets();
    }
    virtual std::string SetIndexSaveKey() { return {}; }
    virtual std::string SetIndexSaveSubKey() { return {}; }
    virtual bool UseBuckets() { return false; }

private:
    // The list position an index reads; none outside the list.
    std::optional<std::size_t> Adjust(int index) const {
        const std::int64_t count = static_cast<std::int64_t>(m_list.size());
        if (count == 0) {
            return std::nullopt;
        }
        std::int64_t at = index;
        if (m_loop) {
            at = Wrap(at, count);
        } else if (m_clamp) {
            at = std::min(at, count - 1);
        }
        if (at < 0 || at >= count) {
            return std::nullopt;
        }
        return static_cast<std::size_t>(at);
    }

    std::int64_t Wrap(std::int64_t at, std::int64_t count) const {
        const std::int64_t last = count - 1;
        if (m_loopLastX <= 0) {
            at %= count;  // a negative index stays negative
        } else if (at > last) {
            const std::int64_t steps = (at - last + m_loopLastX - 1) / m_loopLastX;
            at -= steps * m_loopLastX;
        }
        return std::clamp<std::int64_t>(at, 0, last);
    }
};

}  // namespace QvGameplay

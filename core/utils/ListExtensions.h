#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/math/Random.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"

// List helpers of the game. Random draws come from the engine's generator. A pointer argument may
// be nullptr: an absent list. Main thread only (the engine's generator and objects).
namespace QvCore::Utils::ListExtensions {

// A uniformly chosen element; T's default for an empty list.
template <class T>
T GetRandom(const std::vector<T>& list) {
    if (list.empty()) {
        return T{};
    }
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

// 0 <= index < size; false for an absent list.
template <class T>
bool IsValidIndex(const std::vector<T>* list, int index) {
    return list && index >= 0 && static_cast<std::size_t>(index) < list->size();
}
template <class T>
bool IsValidIndex(const std::vector<T>& list, int index) {
    return IsValidIndex(&list, index);
}

// A search from the front with T's equality; false for an absent list.
template <class T>
bool Contains(const std::vector<T>* list, const T& element) {
    return list && std::find(list->begin(), list->end(), element) != list->end();
}
template <class T>
bool Contains(const std::vector<T>& list, const T& element) {
    return Contains(&list, element);
}

// Fisher-Yates in place: for i from the last index down to 1, j is drawn from 0 to i and the
// two are swapped. Lists of fewer than two elements are left alone.
template <class T>
void Shuffle(std::vector<T>& list) {
    for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) {
        const int j = engine::Random::Range(0, i + 1);
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
}

// Removes the last element and returns it; T's default for an absent or empty list.
template <class T>
T Pop(std::vector<T>* list) {
    if (!list || list->empty()) {
        return T{};
    }
    T last = std::move(list->back());
    list->pop_back();
    return last;
}
template <class T>
T Pop(std::vector<T>& list) {
    return Pop(&list);
}

// Destroys every object still there, from the last to the first, then empties the list; an
// absent list is left alone.
template <class T>
void DestroyAllAndClear(std::vector<engine::Ref<T>>* list) {
    if (!list) {
        return;
    }
    for (auto each = list->rbegin(); each != list->rend(); ++each) {
        if (T* object = each->Get()) {
            engine::Destroy(object);
        }
    }
    list->clear();
}
template <class T>
void DestroyAllAndClear(std::vector<engine::Ref<T>>& list) {
    DestroyAllAndClear(&list);
}

}  // namespace QvCore::Utils::ListExtensions

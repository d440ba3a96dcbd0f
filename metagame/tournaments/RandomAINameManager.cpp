/*
 * Hands out opponent names from two lists held in one pool that lives as long as the program. Both
 * getters go through Next, which reads at the shared cursor and moves it on, so a call for one
 * list also shifts the place in the other. Adding, clearing and shuffling leave the cursor alone;
 * only Reset puts it back along with the lists.
 */
#include "metagame/tournaments/RandomAINameManager.h"

#include "core/utils/ListExtensions.h"
#include "engine/math/Random.h"

namespace QvGameplay::Tournaments {
namespace {

struct NamePool {
    std::vector<std::string> names = BuiltInOpponentNames();
    std::vector<std::string> restricted = BuiltInRestrictedOpponentNames();
    std::size_t cursor = 0;
};

NamePool& Pool() {
    static NamePool pool;
    return pool;
}

std::string Next(const std::vector<std::string>& list) {
    NamePool& pool = Pool();
    if (list.empty()) {
        // A cleared list gives an empty name and leaves the cursor untouched.
        return "";
    }
    // The cursor may come from the longer list or from before a clear: at 7 with a list of 5
    // names, reading restarts at 0.
    if (pool.cursor >= list.size()) {
        pool.cursor = 0;
    }
    std::string name = list[pool.cursor];
    pool.cursor = pool.cursor + 1 >= list.size() ? 0 : pool.cursor + 1;
    return name;
}

}  // namespace

std::string RandomAINameManager::GetRandomName() {
    return Next(Pool().names);
}

std::string RandomAINameManager::GetRandomNameRestricted() {
    return Next(Pool().restricted);
}

void RandomAINameManager::ShuffleList(int newSeed) {
    // A seed of 0 or below leaves the generator in its current state.
    if (newSeed > 0) {
        engine::Random::InitState(static_cast<std::uint32_t>(newSeed));
    }
    QvCore::Utils::ListExtensions::Shuffle(Pool().names);
    QvCore::Utils::ListExtensions::Shuffle(Pool().restricted);
}

void RandomAINameManager::AddName(const std::string& name, bool includeRestricted) {
    Pool().names.push_back(name);
    if (includeRestricted) {
        Pool().restricted.push_back(name);
    }
}

void RandomAINameManager::AddNames(const std::vector<std::string>& names, bool includeRestricted) {
    for (const std::string& name : names) {
        AddName(name, includeRestricted);
    }
}

void RandomAINameManager::ClearRestricted() {
    Pool().restricted.clear();
}

void RandomAINameManager::ClearNonRestriced() {
    Pool().names.clear();
}

// This refers to the live list, so later additions, shuffles and clears show through it.
const std::vector<std::string>& RandomAINameManager::GetNames() {
    return Pool().names;
}

const std::vector<std::string>& RandomAINameManager::GetRestrictedNames() {
    return Pool().restricted;
}

void RandomAINameManager::Reset() {
    Pool() = NamePool{};
}

}  // namespace QvGameplay::Tournaments

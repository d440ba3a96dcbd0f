#pragma once

#include <string>
#include <vector>

namespace QvGameplay::Tournaments {

// The pool of opponent names: a main list and a restricted one of plain ASCII, both built in and
// filled on first use, read in order through one shared cursor until shuffled. Main thread.
class RandomAINameManager {
public:
    // The main-list name at the cursor; the cursor moves on and wraps at the list's end.
    static std::string GetRandomName();
    // The same on the restricted list, with the same cursor.
    static std::string GetRandomNameRestricted();
    // Mixes both lists in place; a seed above 0 first seeds the engine's generator with it.
    static void ShuffleList(int newSeed);
    static void AddName(const std::string& name, bool includeRestricted);
    static void AddNames(const std::vector<std::string>& names, bool includeRestricted);
    static void ClearRestricted();
    static void ClearNonRestriced();

    static const std::vector<std::string>& GetNames();
    static const std::vector<std::string>& GetRestrictedNames();
    // Back to the built-in lists in their order, the cursor at 0.
    static void Reset();
};

// The built-in lists, in their shipped order.
const std::vector<std::string>& BuiltInOpponentNames();
const std::vector<std::string>& BuiltInRestrictedOpponentNames();

}  // namespace QvGameplay::Tournaments

#pragma once

#include <unordered_map>
#include <unordered_set>

#include "engine/object/Ref.h"

namespace engine {

// While a clone is being made, every Ref constructed is remembered; Finish() retargets those that
// point into the original tree so that they point at the matching copies. One scope at a time,
// main thread only.
class CloneScope {
public:
    CloneScope();
    ~CloneScope();
    CloneScope(const CloneScope&) = delete;
    CloneScope& operator=(const CloneScope&) = delete;

    void Map(const Object* original, Object* copy) { m_copies[original] = copy; }
    void Finish();

    static CloneScope* Active();

    // Called by Ref constructors and assignments while the scope is active.
    void Track(RefBase* ref) { m_refs.insert(ref); }
    void Untrack(RefBase* ref) { m_refs.erase(ref); }

private:
    std::unordered_map<const Object*, Object*> m_copies;
    std::unordered_set<RefBase*> m_refs;
    CloneScope* m_outer;
};

}  // namespace engine

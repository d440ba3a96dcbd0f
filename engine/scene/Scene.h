#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: a name and its root objects, which it owns in order. Created and destroyed by
// the Engine (and the scene manager on top of it). Main thread only.
class Scene {
public:
    explicit Scene(std::string name, int buildIndex = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return m_name; }
    int GetBuildIndex() const { return m_buildIndex; }
    std::uint64_t GetHandle() const { return m_handle; }
    // Loaded scenes take part in object lookups and frames; a scene being unloaded does not.
    bool IsLoaded() const { return m_loaded; }
    void SetLoaded(bool loaded) { m_loaded = loaded; }

    std::size_t GetRootCount() const { return m_roots.size(); }
    GameObject* GetRoot(std::size_t index) const { return m_roots[index].get(); }
    std::vector<GameObject*> GetRootGameObjects() const;
    int GetRootIndex(const GameObject* root) const;

    // Ownership moves used by the engine; AdoptRoot appends.
    void AdoptRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject* root);
    void MoveRoot(GameObject* root, int index);

private:
    std::string m_name;
    int m_buildIndex;
    std::uint64_t m_handle;
    bool m_loaded = true;
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

}  // namespace engine

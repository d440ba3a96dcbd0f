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
    // The resource path it was loaded from ("Scenes/Level01"); empty for scenes made in code.
    const std::string& GetPath() const { return m_path; }
    void SetPath(std::string path) { m_path = std::move(path); }
    std::uint64_t GetHandle() const { return m_handle; }
    // Loaded scenes take part in object lookups and frames; a scene being unloaded does not.
    bool IsLoaded() const { return m_loaded; }
    void SetLoaded(bool loaded) { m_loaded = loaded; }

    std::size_t GetRootCount() const;
    GameObject* GetRoot(std::size_t index) const;
    std::vector<GameObject*> GetRootGameObjects() const;
    int GetRootIndex(const GameObject* root) const;

    // Ownership moves used by the engine; AdoptRoot appends. Releasing leaves a hole that the
    // next indexed access closes, so destroying many roots at once stays linear.
    void AdoptRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject* root);
    void MoveRoot(GameObject* root, int index);

private:
    std::size_t FindRoot(const GameObject* root) const;
    void CloseHoles() const;

    std::string m_name;
    std::string m_path;
    int m_buildIndex;
    std::uint64_t m_handle;
    bool m_loaded = true;
    mutable std::vector<std::unique_ptr<GameObject>> m_roots;
    mutable std::size_t m_holes = 0;
};

}  // namespace engine

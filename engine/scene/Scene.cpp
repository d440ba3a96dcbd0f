/*
 * Keeps root objects in one ordered vector of owning pointers, through which they are listed,
 * found, added, taken out and reordered. Raw pointers handed out stay owned by the scene.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Lifecycle.h"

namespace engine {
namespace {
// Counts up and is never wound back, so two scenes with the same name still get different handles.
std::uint64_t g_nextSceneHandle = 1;
}

Scene::Scene(std::string name, int buildIndex)
    : m_name(std::move(name)), m_buildIndex(buildIndex), m_handle(g_nextSceneHandle++) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(m_roots.size());
    for (const auto& root : m_roots) {
        roots.push_back(root.get());
    }
    return roots;
}

int Scene::GetRootIndex(const GameObject* root) const {
    for (std::size_t i = 0; i < m_roots.size(); ++i) {
        if (m_roots[i].get() == root) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> root) {
    Lifecycle::SetSceneOfTree(*root, this);
    m_roots.push_back(std::move(root));
}

// Null when the object is not a root here. The object's own link to this scene is left unchanged.
std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject* root) {
    auto it = std::find_if(m_roots.begin(), m_roots.end(),
                           [root](const auto& owned) { return owned.get() == root; });
    if (it == m_roots.end()) {
        return nullptr;
    }
    std::unique_ptr<GameObject> owned = std::move(*it);
    m_roots.erase(it);
    return owned;
}

void Scene::MoveRoot(GameObject* root, int index) {
    const int current = GetRootIndex(root);
    if (current < 0) {
        return;
    }
    // The index is the position after the move: with A B C D, moving A to 2 gives B C A D. An
    // index of 9 becomes 3, which is the end once A is erased.
    const int target = std::clamp(index, 0, static_cast<int>(m_roots.size()) - 1);
    std::unique_ptr<GameObject> owned = std::move(m_roots[current]);
    m_roots.erase(m_roots.begin() + current);
    m_roots.insert(m_roots.begin() + target, std::move(owned));
}

}  // namespace engine

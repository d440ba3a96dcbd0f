/*
 * Owns a scene's root objects in order and keeps index lookups cheap. Each root stores a hint of
 * its slot, which FindRoot checks before it falls back to a scan. ReleaseRoot leaves an empty slot
 * behind, so the other hints stay right, and the indexed getters close such holes before they
 * read.
 */
#include "engine/object/Scene.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Lifecycle.h"

namespace engine {
namespace {
std::uint64_t g_nextSceneHandle = 1;
}

Scene::Scene(std::string name, int buildIndex)
    : m_name(std::move(name)), m_buildIndex(buildIndex), m_handle(g_nextSceneHandle++) {}

// Defined here because destroying the roots' unique_ptrs needs the complete GameObject, which the
// header only forward-declares.
Scene::~Scene() = default;

std::size_t Scene::GetRootCount() const {
    CloseHoles();
    return m_roots.size();
}

GameObject* Scene::GetRoot(std::size_t index) const {
    CloseHoles();
    return m_roots[index].get();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    CloseHoles();
    std::vector<GameObject*> roots;
    roots.reserve(m_roots.size());
    for (const auto& root : m_roots) {
        roots.push_back(root.get());
    }
    return roots;
}

int Scene::GetRootIndex(const GameObject* root) const {
    CloseHoles();
    const std::size_t index = FindRoot(root);
    return index < m_roots.size() ? static_cast<int>(index) : -1;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> root) {
    Lifecycle::SetSceneOfTree(*root, this);
    root->m_rootIndexHint = m_roots.size();
    m_roots.push_back(std::move(root));
}

std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject* root) {
    const std::size_t index = FindRoot(root);
    if (index >= m_roots.size()) {
        return nullptr;
    }
    ++m_holes;
    return std::move(m_roots[index]);
}

void Scene::MoveRoot(GameObject* root, int index) {
    const int current = GetRootIndex(root);
    if (current < 0) {
        return;
    }
    // The index counts after removal: with A B C D, moving A to 2 gives B C A D.
    const int target = std::clamp(index, 0, static_cast<int>(m_roots.size()) - 1);
    std::unique_ptr<GameObject> owned = std::move(m_roots[current]);
    m_roots.erase(m_roots.begin() + current);
    m_roots.insert(m_roots.begin() + target, std::move(owned));
    for (std::size_t i = 0; i < m_roots.size(); ++i) {
        m_roots[i]->m_rootIndexHint = i;
    }
}

std::size_t Scene::FindRoot(const GameObject* root) const {
    const std::size_t hint = root->m_rootIndexHint;
    // The hint may be stale or stem from another scene, so the slot must really hold this root.
    if (hint < m_roots.size() && m_roots[hint].get() == root) {
        return hint;
    }
    for (std::size_t i = 0; i < m_roots.size(); ++i) {
        if (m_roots[i].get() == root) {
            return i;
        }
    }
    // The size stands for not found.
    return m_roots.size();
}

void Scene::CloseHoles() const {
    if (m_holes == 0) {
        return;
    }
    // Erasing shifts later roots down, so their hints are renewed below.
    std::erase(m_roots, nullptr);
    m_holes = 0;
    for (std::size_t i = 0; i < m_roots.size(); ++i) {
        m_roots[i]->m_rootIndexHint = i;
    }
}

}  // namespace engine

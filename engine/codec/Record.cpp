/*
 * Keeps factories by tag, so that a reader can turn a stored tag into a new object to fill.
 */
#include "engine/codec/Record.h"

namespace engine {

bool RecordRegistry::Register(std::string tag, Factory factory) {
    if (tag.empty() || !factory) {
        return false;
    }
    return m_factories.emplace(std::move(tag), std::move(factory)).second;
}

std::unique_ptr<Record> RecordRegistry::Create(std::string_view tag) const {
    // The map's transparent comparator lets find take the string_view without building a
    // std::string.
    const auto found = m_factories.find(tag);
    return found == m_factories.end() ? nullptr : found->second();
}

bool RecordRegistry::Contains(std::string_view tag) const {
    return m_factories.find(tag) != m_factories.end();
}

}  // namespace engine

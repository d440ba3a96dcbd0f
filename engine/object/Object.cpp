/*
 * Gives each new object, copies included, its own anchor and the next id, and marks the anchor
 * dead on destruction so Refs read empty.
 */
#include "engine/object/Object.h"

#include "engine/object/InstanceIds.h"

namespace engine {
namespace {
std::uint64_t g_nextInstanceId = 1;
}

Object::Object() : m_anchor(std::make_shared<detail::Anchor>()), m_instanceId(g_nextInstanceId++) {}

Object::Object(const Object&) : Object() {}

std::uint64_t LastInstanceId() {
    return g_nextInstanceId - 1;
}

Object::~Object() {
    m_anchor->alive = false;
}

}  // namespace engine

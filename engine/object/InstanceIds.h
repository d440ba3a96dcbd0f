#pragma once

#include <cstdint>

namespace engine {

// The instance id of the object created last: it changes whenever any object is created.
std::uint64_t LastInstanceId();

}  // namespace engine

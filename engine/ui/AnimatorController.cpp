/*
 * Computes a name's CRC-32 with zlib; hashes with the top bit set come out negative and are still
 * valid.
 */
#include "engine/ui/AnimatorController.h"

#include <zlib.h>

#include <cstdint>

namespace engine {

int AnimatorNameHash(std::string_view name) {
    const uLong crc =
        crc32(0L, reinterpret_cast<const Bytef*>(name.data()), static_cast<uInt>(name.size()));
    return static_cast<int>(static_cast<std::uint32_t>(crc));
}

}  // namespace engine

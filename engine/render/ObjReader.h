#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/codec/Result.h"
#include "engine/render/Mesh.h"

namespace engine {

// Reads Wavefront OBJ text: v, vt, vn and f lines (faces of three or more corners as v, v/vt,
// v//vn or v/vt/vn, negative indices counting back), everything else ignored. OBJ files are
// right-handed: x is mirrored and the winding reversed to fit the engine's axes. Without vn the
// normals are computed; without vt the texture coordinates are zero.
Result<std::shared_ptr<Mesh>> ParseObj(std::string_view text, std::string name = "Mesh");
Result<std::shared_ptr<Mesh>> LoadObjFile(const std::filesystem::path& path);

}  // namespace engine

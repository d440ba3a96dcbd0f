#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/codec/JsonTree.h"
#include "engine/codec/Result.h"
#include "engine/object/GameObject.h"
#include "engine/resource/BinaryAsset.h"
#include "engine/resource/ResourceKinds.h"
#include "engine/resource/TextAsset.h"

// Reading content files: the loaders of the built-in resource kinds and their helpers.
namespace engine {

Result<std::string> ReadWholeFile(const std::filesystem::path& file);
// The file's JSON; an error names `label` and the line and column.
Result<JsonTree> ReadContentFile(const std::filesystem::path& file, const std::string& label);

// A template file holds one object ({"name": ..., "components": [...], "children": [...]}),
// whose name defaults to the file's.
Result<std::shared_ptr<void>> LoadTemplate(const ResourceFile& file);
// {"type": "Game.LevelData", ...fields}.
Result<std::shared_ptr<void>> LoadDataAsset(const ResourceFile& file);
Result<std::shared_ptr<void>> LoadTextAsset(const ResourceFile& file);
Result<std::shared_ptr<void>> LoadBinaryAsset(const ResourceFile& file);

}  // namespace engine

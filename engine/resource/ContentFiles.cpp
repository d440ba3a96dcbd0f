/*
 * Loads four kinds of resource file: object templates, data assets, text and raw bytes. The two
 * JSON kinds are read and parsed by ReadContentFile, while the others take their bytes straight
 * from ReadWholeFile. The loaders return a shared_ptr<void>, which still destroys the object by
 * its real type but must be cast back to the pointer type it was made from. Failures come back as
 * error text.
 */
#include "engine/resource/ContentFiles.h"

#include <fstream>

#include "engine/reflect/JsonConvert.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/ObjectTreeReader.h"
#include "engine/resource/ResourcePath.h"

namespace engine {
namespace {

std::string NameOf(const ResourceFile& file) {
    return std::string(ResourceName(file.path));
}

Result<std::shared_ptr<DataAsset>> ReadDataAsset(const JsonTree& json, const ResourceFile& file) {
    ReadContext context(file.label);
    context.SetResourceRoot(file.root);
    const auto type = json.is_object() ? json.find("type") : json.end();
    // A root that isn't an object ends up here too, with the same message as a missing or
    // non-string "type".
    if (type == json.end() || !type->is_string()) {
        context.Fail("a data asset needs \"type\" (a string)");
        return Error{context.ErrorText()};
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    const TypeInfo* info = TypeRegistry::Global().Find(typeName);
    // `created` owns the object until reading succeeds, so the failing branches destroy it on
    // return.
    std::unique_ptr<Object> created = info ? info->Create() : nullptr;
    auto* asset = dynamic_cast<DataAsset*>(created.get());
    if (!info) {
        context.Fail("unknown type '" + typeName + "'");
    } else if (!asset) {
        context.Fail("'" + typeName + "' is not a data asset");
    } else if (info->ReadFields(json, info->InstanceOf(*asset), context, {"type"})) {
        // Ownership is given up before the shared_ptr takes the same pointer; with two owners it
        // would be deleted twice.
        created.release();
        std::shared_ptr<DataAsset> loaded(asset);
        loaded->SetName(NameOf(file));
        return loaded;
    }
    return Error{context.ErrorText()};
}

}  // namespace

Result<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    // The file is opened at its end, so the position is its size. A failed open counts as -1 and
    // becomes an error, while an empty file has size 0 and gives an empty string.
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    std::string bytes(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    if (size < 0 || !in.seekg(0) || !in.read(bytes.data(), size)) {
        return Error{"cannot read " + file.generic_string()};
    }
    return bytes;
}

Result<JsonTree> ReadContentFile(const std::filesystem::path& file, const std::string& label) {
    Result<std::string> text = ReadWholeFile(file);
    if (!text) {
        return Error{text.ErrorText()};
    }
    Result<JsonTree> json = ParseContentJson(*text);
    if (!json) {
        // The parser doesn't know the file, so the label is added here; a read error already names
        // the path.
        return Error{label + ": " + json.ErrorText()};
    }
    return json;
}

Result<std::shared_ptr<void>> LoadTemplate(const ResourceFile& file) {
    Result<JsonTree> json = ReadContentFile(file.file, file.label);
    if (!json) {
        return Error{json.ErrorText()};
    }
    ReadContext context(file.label);
    context.SetResourceRoot(file.root);
    ObjectTreeReader reader(context);
    std::unique_ptr<GameObject> root = reader.ReadObject(*json, {}, NameOf(file));
    // LinkAll runs once ReadObject has returned the whole tree. If either fails, the messages
    // gathered in the context are returned and the tree is destroyed.
    if (!root || !reader.LinkAll({root.get()})) {
        return Error{context.ErrorText()};
    }
    return std::shared_ptr<void>(std::shared_ptr<GameObject>(std::move(root)));
}

Result<std::shared_ptr<void>> LoadDataAsset(const ResourceFile& file) {
    Result<JsonTree> json = ReadContentFile(file.file, file.label);
    if (!json) {
        return Error{json.ErrorText()};
    }
    Result<std::shared_ptr<DataAsset>> asset = ReadDataAsset(*json, file);
    if (!asset) {
        return Error{asset.ErrorText()};
    }
    // The stored address is that of the DataAsset, so cast back to DataAsset before going to a
    // derived type.
    return std::shared_ptr<void>(std::move(asset.Value()));
}

Result<std::shared_ptr<void>> LoadTextAsset(const ResourceFile& file) {
    Result<std::string> bytes = ReadWholeFile(file.file);
    if (!bytes) {
        return Error{bytes.ErrorText()};
    }
    return std::shared_ptr<void>(std::make_shared<TextAsset>(NameOf(file), std::move(*bytes)));
}

Result<std::shared_ptr<void>> LoadBinaryAsset(const ResourceFile& file) {
    Result<std::string> bytes = ReadWholeFile(file.file);
    if (!bytes) {
        return Error{bytes.ErrorText()};
    }
    // The view points into `bytes`, so the asset gets its own copy before that string goes away.
    const ByteView view = AsBytes(*bytes);
    return std::shared_ptr<void>(
        std::make_shared<BinaryAsset>(NameOf(file), Bytes(view.begin(), view.end())));
}

}  // namespace engine

/*
 * Tells ResourceKinds how to turn a content file or a built-in name into an asset of each type. A
 * loader gets a ResourceFile and returns a shared pointer or the error text of the step that
 * failed. Built-ins are handed over as functions that fetch or make the asset when called.
 * Pictures and .obj files serve several types, so the type given at registration, not the
 * extension, tells their loaders apart.
 */
#include "engine/content/EngineResourceKinds.h"

#include <array>
#include <string>
#include <utility>

#include "engine/audio/AudioClipLoader.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/ObjReader.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resource/ContentFiles.h"
#include "engine/resource/ResourceKinds.h"
#include "engine/resource/ResourcePath.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiTexture.h"

namespace engine {
namespace {

const std::vector<std::string> kPictureFiles{".png", ".jpg", ".jpeg"};

// Mesh and CollisionMesh built-ins are both made from this table, so a name added here appears in
// both. The array's size also sets the number of slots in the collision mesh cache of
// AddPrimitives.
constexpr std::array<std::pair<const char*, PrimitiveType>, 6> kPrimitives{{
    {"Cube", PrimitiveType::Cube},
    {"Sphere", PrimitiveType::Sphere},
    {"Cylinder", PrimitiveType::Cylinder},
    {"Capsule", PrimitiveType::Capsule},
    {"Plane", PrimitiveType::Plane},
    {"Quad", PrimitiveType::Quad},
}};

// A record of T from a JSON file of its fields (absent ones keep the defaults), named after
// the file unless it names itself.
template <class T>
Result<std::shared_ptr<T>> LoadRecordFile(const ResourceFile& file) {
    Result<JsonTree> json = ReadContentFile(file.file, file.label);
    if (!json) {
        // The error is wrapped anew because a Result of one value type does not convert to a
        // Result of another; the other loaders do the same.
        return Error{json.ErrorText()};
    }
    ReadContext context(file.label);
    // Must precede ReadFields, which gets the root only through this context.
    context.SetResourceRoot(file.root);
    auto record = std::make_shared<T>();
    // Set before the fields are read, so that a name in the file replaces this one.
    record->SetName(std::string(ResourceName(file.path)));
    if (!TypeOf<T>().ReadFields(*json, record.get(), context)) {
        return Error{context.ErrorText()};
    }
    return record;
}

Result<std::shared_ptr<Texture>> LoadTexture(const ResourceFile& file) {
    return LoadTextureFile(file.file);
}

Result<std::shared_ptr<UiSprite>> LoadUiSprite(const ResourceFile& file) {
    Result<std::shared_ptr<Texture>> picture = LoadTextureFile(file.file);
    if (!picture) {
        return Error{picture.ErrorText()};
    }
    const Texture& source = **picture;
    // The UI has a texture type of its own, so the decoded pixels are passed on to a UiTexture of
    // the same size and the source texture is dropped on return. The resource path names both the
    // texture and the sprite.
    auto texture = std::make_shared<UiTexture>(source.GetWidth(), source.GetHeight(), file.path);
    texture->SetPixels(source.GetWidth(), source.GetHeight(), source.GetPixels());
    // FromTexture gives a pointer to a const sprite, while a kind's loader returns a non-const
    // one; the cast changes only the pointer's type, and ownership stays shared.
    return std::const_pointer_cast<UiSprite>(UiSprite::FromTexture(std::move(texture), file.path));
}

Result<std::shared_ptr<Sprite>> LoadWorldSprite(const ResourceFile& file) {
    Result<std::shared_ptr<Texture>> picture = LoadTextureFile(file.file);
    if (!picture) {
        return Error{picture.ErrorText()};
    }
    // Unlike the UI sprite, this one takes the loaded texture itself, with no second texture in
    // between.
    return Sprite::FromTexture(std::move(*picture));
}

Result<std::shared_ptr<Mesh>> LoadMesh(const ResourceFile& file) {
    return LoadObjFile(file.file);
}

std::shared_ptr<CollisionMesh> CollisionMeshOf(const Mesh& mesh) {
    return std::make_shared<CollisionMesh>(mesh.GetVertices(), mesh.GetTriangles());
}

Result<std::shared_ptr<CollisionMesh>> LoadCollisionMesh(const ResourceFile& file) {
    // Reads the file independently of LoadMesh; the render mesh is only a source here and is
    // released when the function returns.
    Result<std::shared_ptr<Mesh>> mesh = LoadObjFile(file.file);
    if (!mesh) {
        return Error{mesh.ErrorText()};
    }
    return CollisionMeshOf(**mesh);
}

Result<std::shared_ptr<Font>> LoadFont(const ResourceFile& file) {
    // Font::Load reports failure by a null pointer without a reason, so the message can only name
    // the file.
    std::shared_ptr<Font> font = Font::Load(file.file);
    if (!font) {
        return Error{file.label + ": not a font"};
    }
    return font;
}

Result<std::shared_ptr<AudioClip>> LoadClip(const ResourceFile& file) {
    Result<AudioClipPtr> clip = LoadAudioClip(file.file);
    if (!clip) {
        return Error{clip.ErrorText()};
    }
    return std::const_pointer_cast<AudioClip>(*clip);
}

void AddPrimitives() {
    for (const auto& [name, type] : kPrimitives) {
        ResourceKinds::AddBuiltin<Mesh>(name, [type] { return GetPrimitiveMesh(type); });
        ResourceKinds::AddBuiltin<CollisionMesh>(name, [type] {
            // The functions made by this loop share one lambda type and therefore this one array.
            // Each uses the slot at its type's numeric value, which must stay below
            // kPrimitives.size(). A type of value 2 fills shared[2] on its first call and returns
            // that same mesh on later ones.
            static std::array<std::shared_ptr<CollisionMesh>, kPrimitives.size()> shared;
            std::shared_ptr<CollisionMesh>& mesh = shared[static_cast<std::size_t>(type)];
            if (!mesh) {
                mesh = CollisionMeshOf(*GetPrimitiveMesh(type));
            }
            return mesh;
        });
    }
}

void AddMaterials() {
    ResourceKinds::Register<Material>("material", {".material.json"}, LoadRecordFile<Material>);
    // Built-in names are given per type: "Sprite" here is a material, unrelated to the sprite
    // kinds.
    ResourceKinds::AddBuiltin<Material>("Lit", [] { return Material::DefaultLit(); });
    ResourceKinds::AddBuiltin<Material>("Sprite", [] { return Material::DefaultSprite(); });
    ResourceKinds::AddBuiltin<Material>("Line", [] { return Material::DefaultLine(); });
    ResourceKinds::AddBuiltin<Material>("Particle", [] { return Material::DefaultParticle(); });
}

}  // namespace

void RegisterEngineResourceKinds() {
    ResourceKinds::Register<Texture>("texture", kPictureFiles, LoadTexture);
    // Two separate types share the label "sprite" and the same extensions: UiSprite for the UI and
    // Sprite for the world.
    ResourceKinds::Register<UiSprite>("sprite", kPictureFiles, LoadUiSprite);
    ResourceKinds::Register<Sprite>("sprite", kPictureFiles, LoadWorldSprite);
    ResourceKinds::Register<Mesh>("mesh", {".obj"}, LoadMesh);
    ResourceKinds::Register<CollisionMesh>("collision mesh", {".obj"}, LoadCollisionMesh);
    AddPrimitives();
    AddMaterials();
    ResourceKinds::Register<Font>("font", {".ttf", ".otf"}, LoadFont);
    ResourceKinds::AddBuiltin<Font>("Default", [] { return Font::Default(); });
    ResourceKinds::Register<AudioClip>("audio clip", {".wav", ".ogg"}, LoadClip);
}

}  // namespace engine

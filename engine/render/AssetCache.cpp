/*
 * Holds one shared cache per asset kind, built on first call with the loader that fills it.
 */
#include "engine/render/AssetCache.h"

#include "engine/render/ObjReader.h"
#include "engine/render/Texture.h"

namespace engine {

AssetCache<Texture>& TextureFiles() {
    static AssetCache<Texture> cache(LoadTextureFile);
    return cache;
}

AssetCache<Mesh>& MeshFiles() {
    static AssetCache<Mesh> cache(LoadObjFile);
    return cache;
}

}  // namespace engine

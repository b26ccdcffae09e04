/*
 * Keeps a material's properties in three maps keyed by name, one each for colours, floats and
 * textures. Every constructed material, copies included, draws a fresh id from a shared counter,
 * and assignment changes the values but not the id.
 */
#include "engine/render/Material.h"

#include "engine/render/Texture.h"

namespace engine {

namespace {
uint64_t nextMaterialId = 0;
}

Material::Material(ShaderKind kind) : shader(kind), id_(++nextMaterialId) { colors_["_Color"] = Color::White(); }

Material::Material(ShaderKind kind, const Color& c) : Material(kind) { colors_["_Color"] = c; }

// The maps are copied, but their texture pointers still refer to the same Texture objects.
Material::Material(const Material& o)
    : name(o.name), shader(o.shader), doubleSided(o.doubleSided), colors_(o.colors_), floats_(o.floats_),
      textures_(o.textures_), id_(++nextMaterialId) {}

// id_ is left out on purpose: the target stays the same material with new values.
Material& Material::operator=(const Material& o) {
    if (this != &o) {
        name = o.name;
        shader = o.shader;
        doubleSided = o.doubleSided;
        colors_ = o.colors_;
        floats_ = o.floats_;
        textures_ = o.textures_;
    }
    return *this;
}

std::shared_ptr<Material> Material::Create(ShaderKind kind, const Color& c) {
    return std::make_shared<Material>(kind, c);
}

// Uses find, as operator[] would insert the missing name and make HasProperty true after a mere
// read.
Color Material::GetColor(const std::string& p) const {
    auto it = colors_.find(p);
    return it == colors_.end() ? Color::White() : it->second;
}
void Material::SetColor(const std::string& p, const Color& c) { colors_[p] = c; }
float Material::GetFloat(const std::string& p) const {
    auto it = floats_.find(p);
    return it == floats_.end() ? 0.0f : it->second;
}
void Material::SetFloat(const std::string& p, float v) { floats_[p] = v; }
std::shared_ptr<Texture> Material::GetTexture(const std::string& p) const {
    auto it = textures_.find(p);
    return it == textures_.end() ? nullptr : it->second;
}
void Material::SetTexture(const std::string& p, std::shared_ptr<Texture> t) { textures_[p] = std::move(t); }
// Tests for the key alone, so a texture set to null still counts.
bool Material::HasProperty(const std::string& p) const {
    return colors_.count(p) || floats_.count(p) || textures_.count(p);
}

} // namespace engine

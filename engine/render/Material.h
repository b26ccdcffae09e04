#pragma once
// Surface settings for a renderer: a shader kind and named properties. Well-known names:
// "_Color" (main colour), "_MainTex" (main texture), "_HorizonColor" (water),
// "_SkyTint", "_GroundColor", "_AtmosphereThickness" (sky). Copying makes a new, separate
// instance with the same values.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Texture;

enum class ShaderKind {
    Lit,          // sun + ambient + shadows + fog, vertex colour × texture × _Color
    Unlit,        // vertex colour × texture × _Color, fog
    Transparent,  // unlit, alpha blended, no depth write
    Water,        // _Color to _HorizonColor by view angle, alpha blended, gentle waves
    Sky,          // procedural sky drawn behind everything (skybox materials)
};

class Material {
public:
    explicit Material(ShaderKind kind = ShaderKind::Lit);
    Material(ShaderKind kind, const Color& color);
    Material(const Material& other);
    Material& operator=(const Material& other);
    ~Material() = default;

    static std::shared_ptr<Material> Create(ShaderKind kind = ShaderKind::Lit, const Color& color = Color::White());

    std::string name;
    ShaderKind shader = ShaderKind::Lit;
    bool doubleSided = false;
    // Emission added on top of lighting (glowing parts), "_EmissionColor".
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

    // Unknown colours read as white, floats as 0, textures as null.
    Color GetColor(const std::string& property) const;
    void SetColor(const std::string& property, const Color& c);
    float GetFloat(const std::string& property) const;
    void SetFloat(const std::string& property, float v);
    std::shared_ptr<Texture> GetTexture(const std::string& property) const;
    void SetTexture(const std::string& property, std::shared_ptr<Texture> t);
    bool HasProperty(const std::string& property) const;

    uint64_t id() const { return id_; }

private:
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    uint64_t id_;
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace engine

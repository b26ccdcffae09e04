#pragma once
// Maps the UI's opaque texture ids and sprite names to renderer textures, so widgets and
// sprites can show render targets and generated images without seeing renderer types.
#include <memory>
#include <string>

#include "engine/ui/TextureId.h"

namespace engine {

class Texture;
struct Sprite;

class TextureRegistry {
public:
    // The same texture always gets the same id. Null gives an invalid id.
    static TextureId IdOf(const std::shared_ptr<Texture>& texture);
    static std::shared_ptr<Texture> Find(TextureId id);
    // Named images (sprites looked up by name).
    static void RegisterNamed(const std::string& name, std::shared_ptr<Texture> texture);
    static std::shared_ptr<Texture> FindNamed(const std::string& name);
    // A sprite's texture: its id when set, else its name.
    static std::shared_ptr<Texture> Resolve(const Sprite& sprite);
    static Sprite MakeSprite(const std::string& name, const std::shared_ptr<Texture>& texture);
};

} // namespace engine

/*
 * Hands out integer ids for textures and looks textures up again by id or by name. All calls share
 * one process-wide set of maps. An id does not keep its texture alive, while a registered name
 * does.
 */
#include "engine/render/TextureRegistry.h"

#include <map>

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace engine {

namespace {
struct Registry {
    std::map<int, std::weak_ptr<Texture>> byId;
    std::map<uint64_t, int> idOfTexture;
    std::map<std::string, std::shared_ptr<Texture>> named;
    int next = 0;
};
Registry& R() {
    static Registry r;
    return r;
}
} // namespace

TextureId TextureRegistry::IdOf(const std::shared_ptr<Texture>& t) {
    if (!t) return {};
    auto& r = R();
    auto it = r.idOfTexture.find(t->id());
    if (it != r.idOfTexture.end()) return {it->second};
    // The increment comes first, so ids start at 1 and 0 is never given to a texture.
    int id = ++r.next;
    r.idOfTexture[t->id()] = id;
    r.byId[id] = t;
    return {id};
}

std::shared_ptr<Texture> TextureRegistry::Find(TextureId id) {
    auto& r = R();
    auto it = r.byId.find(id.id);
    // lock() gives null once the last owner is gone, so a known id may still find nothing.
    return it == r.byId.end() ? nullptr : it->second.lock();
}

void TextureRegistry::RegisterNamed(const std::string& name, std::shared_ptr<Texture> t) { R().named[name] = std::move(t); }

std::shared_ptr<Texture> TextureRegistry::FindNamed(const std::string& name) {
    auto& r = R();
    auto it = r.named.find(name);
    return it == r.named.end() ? nullptr : it->second;
}

std::shared_ptr<Texture> TextureRegistry::Resolve(const Sprite& s) {
    // An id whose texture has died falls through to the name.
    if (s.texture.valid())
        if (auto t = Find(s.texture)) return t;
    return s.name.empty() ? nullptr : FindNamed(s.name);
}

Sprite TextureRegistry::MakeSprite(const std::string& name, const std::shared_ptr<Texture>& t) {
    Sprite s;
    s.name = name;
    s.texture = IdOf(t);
    if (t) s.size = Vec2(float(t->width()), float(t->height()));
    if (t && !name.empty()) RegisterNamed(name, t);
    return s;
}

} // namespace engine

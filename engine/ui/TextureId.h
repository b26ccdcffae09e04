#pragma once
// An opaque texture the renderer owns (render targets, generated images). 0 is none.
namespace engine {

struct TextureId {
    int id = 0;
    bool valid() const { return id != 0; }
    bool operator==(const TextureId&) const = default;
};

} // namespace engine

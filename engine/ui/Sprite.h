#pragma once
// A named image the renderer resolves (by name, or by texture when one is set). size is
// the image's natural size in pixels, used by preserveAspect; zero when unknown.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/TextureId.h"

namespace engine {

struct Sprite {
    std::string name;
    TextureId texture;
    Vec2 size{0};

    bool empty() const { return name.empty() && !texture.valid(); }
    bool operator==(const Sprite&) const = default;
};

} // namespace engine

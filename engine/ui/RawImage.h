#pragma once
// A texture drawn as it is (camera renders, generated pictures); uvRect picks the part shown.
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextureId.h"

namespace engine {

class RawImage : public Graphic {
public:
    TextureId texture;
    Rect uvRect{0, 0, 1, 1};
};

} // namespace engine

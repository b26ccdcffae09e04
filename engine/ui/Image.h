#pragma once
// A sprite in a rect. overrideSprite, when set, is drawn instead of sprite. Filled images
// draw fillAmount of the sprite: horizontally, vertically, or as a clock sweep (Radial360,
// from fillOrigin: 0 bottom, 1 right, 2 top, 3 left).
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    Sprite sprite;
    Sprite overrideSprite;
    bool preserveAspect = false;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;

    const Sprite& activeSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; NaN is logged and ignored.
    void SetFillAmount(float value);

private:
    float fillAmount_ = 1;
};

} // namespace engine

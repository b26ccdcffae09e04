#pragma once
// A screen-space root for UI. A root canvas (one with no Canvas above it) covers the
// screen: its transform sits at the screen centre scaled by scaleFactor(), so world space
// below it is pixels and its rect is the screen in canvas units.
//
// Scale with screen size: the factor blends, in log space, the width ratio and the height
// ratio to the reference resolution by matchWidthOrHeight (0 = width, 1 = height), so a
// layout made for the reference keeps its proportions. Constant pixel size uses
// constantScale.
//
// Draw and hit order: root canvases by sortingOrder (then creation), and within a canvas
// the hierarchy depth-first in sibling order; later draws on top and is hit first.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Graphic;
class RectTransform;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
public:
    int sortingOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;
    float constantScale = 1;

    // Pixels per canvas unit.
    float scaleFactor() const;
    // The screen in canvas units.
    Vec2 size() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    RectTransform& rectTransform() const;
    uint64_t sequence() const { return sequence_; }

    // Graphics of this canvas's hierarchy (active objects), bottom first.
    std::vector<Graphic*> GraphicsInDrawOrder() const;
    // Places a root canvas over the screen; RectTransform calls it as it refreshes.
    void ApplyScreen() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t sequence_ = 0;
};

} // namespace engine

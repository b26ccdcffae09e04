#pragma once
// A screen-space root for UI. A root canvas (one with no Canvas above it) covers the
// screen: its transform sits at the screen centre scaled by scaleFactor(), so world space
// below it is pixels and its rect is the screen in canvas units.
//
// Scale with screen size: the factor blends, in log space, the width ratio and the height
// ratio to the reference resolution by matchWidthOrHeight (0 = width, 1 = height), so a
// layout made for the reference keeps its proportions; with Expand it takes the smaller
// ratio instead, so the whole reference resolution fits on any screen shape (the spare
// room goes to the longer side). Constant pixel size uses constantScale. The player's UI
// scale (SetUserScale) multiplies the factor of every screen-size canvas.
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
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

class Canvas : public Component {
public:
    int sortingOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float constantScale = 1;

    // 1 = as laid out; applied to every canvas's layout at once. Odd values (not finite, not
    // within kMinUserScale…kMaxUserScale) are refused with a log line and leave it as it was.
    static constexpr float kMinUserScale = 0.5f, kMaxUserScale = 2.0f;
    static bool SetUserScale(float scale);
    static float userScale();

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

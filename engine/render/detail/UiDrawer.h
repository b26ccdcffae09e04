#pragma once
// Draws the UI widgets of every active root canvas through ImGui's background draw list,
// inside the window's ImGui frame. Canvases go in sorting order, graphics in hierarchy order
// (later on top); a widget's state tint multiplies its target graphic's colour; content of
// a scroll view is clipped to its viewport.
#include <string_view>

namespace engine {
struct Color;
class Engine;
class GraphicsDevice;
} // namespace engine

namespace engine::detail {

class UiDrawer {
public:
    // width/height: the screen in pixels (the UI's space, y up).
    static void Draw(Engine& engine, GraphicsDevice& device, int width, int height);
    // One line centred on (centreX, centreY), pixels from the top-left, with an optional
    // outline (drawn when its alpha is above 0).
    static void DrawLabel(GraphicsDevice& device, std::string_view text, float centreX, float centreY, int pixels,
                          const Color& color, const Color& outline);
};

} // namespace engine::detail

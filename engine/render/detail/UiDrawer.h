#pragma once
// Draws the UI widgets of every active root canvas through ImGui's background draw list,
// inside the window's ImGui frame. Canvases go in sorting order, graphics in hierarchy order
// (later on top); a widget's state tint multiplies its target graphic's colour; content of
// a scroll view is clipped to its viewport.
namespace engine {
class Engine;
class GraphicsDevice;
} // namespace engine

namespace engine::detail {

class UiDrawer {
public:
    // width/height: the screen in pixels (the UI's space, y up).
    static void Draw(Engine& engine, GraphicsDevice& device, int width, int height);
};

} // namespace engine::detail

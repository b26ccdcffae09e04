#pragma once
// The size of the screen (window drawable) in pixels. The window sets it on open and on
// resize; tests set it by hand. Default 1280×720. Root canvases follow it.
namespace engine {

class Screen {
public:
    static int width();
    static int height();
    // Sizes below 1 or above 16384 are logged and ignored.
    static void SetSize(int width, int height);
};

} // namespace engine

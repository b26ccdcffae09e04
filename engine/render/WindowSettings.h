#pragma once
#include <string>

namespace engine {

struct WindowSettings {
    std::string title = "Fernwick";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    // Frames per second the loop is held to when vsync is off or unavailable; 0 = unlimited.
    int targetFps = 60;
    // Not shown on screen (tools, tests, screenshots).
    bool hidden = false;
};

} // namespace engine

#pragma once
#include <cstdint>
#include <string>
#include <vector>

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
    // Not shown on screen (tools, tests, screenshots). A hidden window always keeps its frames.
    bool hidden = false;
    // Frames stay readable after they are shown (screenshots, picture checks), at the cost of a
    // full-screen copy each frame.
    bool keepFrames = false;
    // Square window icon, iconSize² RGBA pixels (straight alpha, top row first); none when empty.
    int iconSize = 0;
    std::vector<uint8_t> iconRgba;
};

// The most pixels a window may have whatever the driver allows: 8K UHD (about 130 MB for each
// colour buffer); a bigger request is shrunk.
constexpr long long kMaxWindowPixels = 7680LL * 4320LL;

// Shrinks width × height, keeping its proportions, until neither side exceeds maxSide and the
// area stays within maxPixels. True when it had to shrink.
bool FitWindowSize(int& width, int& height, int maxSide, long long maxPixels);

} // namespace engine

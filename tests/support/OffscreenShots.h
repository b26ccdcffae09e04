#pragma once
// Pictures of a scene drawn into a hidden window, for tests that compare two ways of drawing it.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowSettings.h"

namespace OffscreenShots {

inline engine::WindowSettings HiddenWindow(int w, int h) {
    engine::WindowSettings ws;
    ws.width = w;
    ws.height = h;
    ws.hidden = true;
    ws.vsync = false;
    ws.targetFps = 0;
    return ws;
}

struct Shot {
    std::vector<uint8_t> pixels;  // RGBA, empty when no window could be made
    int width = 0, height = 0, drawCalls = 0;
};

// Several frames: the screen samples the previous frame's shadow map, and the window's size
// settles after its first events.
inline void Shoot(engine::Engine& eng, engine::RenderSystem& rs, Shot& out) {
    for (int f = 0; f < 3; ++f) {
        rs.PumpEvents();
        eng.Step(1 / 60.f);
        rs.Present();
    }
    out.drawCalls = rs.stats().drawCalls;
    out.pixels = rs.ReadScreen(out.width, out.height);
}

// Pixels whose colour differs by more than `tolerance` in any channel.
inline int DifferingPixels(const Shot& a, const Shot& b, int tolerance = 2) {
    int n = 0;
    for (size_t i = 0; i + 3 < std::min(a.pixels.size(), b.pixels.size()); i += 4) {
        int d = 0;
        for (size_t c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])));
        if (d > tolerance) ++n;
    }
    return n;
}

} // namespace OffscreenShots

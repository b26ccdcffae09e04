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

struct Diff {
    int differing = 0;  // pixels whose colour differs by more than 2 in any channel
    int box[4] = {};    // of those, in the left/right/lower/upper half
    double brightness[2] = {};
};

// Two shots of the same size.
inline Diff Compare(const Shot& a, const Shot& b) {
    Diff out;
    const size_t n = a.pixels.size() / 4;
    for (size_t i = 0; i < n; ++i) {
        int d = 0;
        for (int c = 0; c < 3; ++c) {
            d = std::max(d, std::abs(int(a.pixels[i * 4 + c]) - int(b.pixels[i * 4 + c])));
            out.brightness[0] += a.pixels[i * 4 + c] / (3.0 * double(n));
            out.brightness[1] += b.pixels[i * 4 + c] / (3.0 * double(n));
        }
        if (d <= 2) continue;
        ++out.differing;
        int x = int(i % size_t(a.width)), y = int(i / size_t(a.width));
        ++out.box[x < a.width / 2 ? 0 : 1];
        ++out.box[y < a.height / 2 ? 2 : 3];
    }
    return out;
}

} // namespace OffscreenShots

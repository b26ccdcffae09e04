#pragma once
// An off-screen target a camera renders into. Its GPU side (colour texture, depth buffer,
// framebuffer) exists only when a graphics device is running; otherwise the CPU copy holds
// the camera's clear colour so readers still get a well-defined picture.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderTexture : public Texture {
public:
    // depth: bits of depth buffer (0, 16 or 24). Odd sizes become 1×1 with a log line.
    RenderTexture(int width, int height, int depth = 24);
    ~RenderTexture() override;

    int depth() const { return depth_; }
    // Frees the GPU side; it is made again on the next render.
    void Release();

    // The target ReadPixels reads from; null = the screen.
    static RenderTexture* active();
    static void SetActive(RenderTexture* target);

    // Rows bottom-up, RGBA8. Refreshed from the GPU on demand (ReadPixels) or set to the
    // clear colour by a headless render.
    const std::vector<uint8_t>& cpuPixels() const { return cpu_; }
    void SetCpuPixels(std::vector<uint8_t> pixels) { cpu_ = std::move(pixels); }
    void FillCpu(const Color& c);

    // Incremented by each render into it.
    uint64_t renderCount = 0;

private:
    int depth_;
    std::vector<uint8_t> cpu_;
};

} // namespace engine

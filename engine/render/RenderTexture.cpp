/*
 * Keeps a render target's CPU picture and the process-wide pointer to the active target. That
 * pointer owns nothing, so the destructor clears it when it still points at the dying object.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
RenderTexture* activeTarget = nullptr;

// Each dimension is judged by itself: 0 × 512 becomes 1 × 512, and 16385 becomes 1.
int SaneSize(int v) {
    if (v > 0 && v <= 16384) return v;
    Log::Warning("RenderTexture: odd size " + std::to_string(v) + ", using 1");
    return 1;
}
} // namespace

RenderTexture::RenderTexture(int width, int height, int depth)
    : Texture(SaneSize(width), SaneSize(height)), depth_(depth) {
    filterMode = FilterMode::Bilinear;
    wrapMode = TextureWrapMode::Clamp;
    cpu_.assign(size_t(width_) * height_ * 4, 0);
}

RenderTexture::~RenderTexture() {
    if (activeTarget == this) activeTarget = nullptr;
}

void RenderTexture::Release() { Touch(); }

RenderTexture* RenderTexture::active() { return activeTarget; }
void RenderTexture::SetActive(RenderTexture* target) { activeTarget = target; }

void RenderTexture::FillCpu(const Color& c) {
    // Clamping first keeps the cast within a byte; 0.5 gives 127.5, rounded to 128.
    auto b = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0; i + 3 < cpu_.size(); i += 4) {
        cpu_[i] = b(c.r);
        cpu_[i + 1] = b(c.g);
        cpu_[i + 2] = b(c.b);
        cpu_[i + 3] = b(c.a);
    }
}

} // namespace engine

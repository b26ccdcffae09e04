/*
 * Keeps an image as a byte array, four bytes per pixel, with row y = 0 first. Colours are floats
 * at the interface and bytes in storage. Drawing and reading methods change only this array; Apply
 * must follow for the version to rise. ReadPixels fills it from a render target and SavePng writes
 * it out.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

#include <stb_image_write.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {
// Rounds to nearest after clamping: 0.5 becomes 127.5 and then 128, while 2.0 becomes 255.
uint8_t ToByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Each side is checked on its own, so 0 by 64 becomes 1 by 64. Sides of at least 1 keep the
// clamping in GetPixel valid.
int SaneSize(int v, const char* what) {
    if (v > 0 && v <= 16384) return v;
    Log::Warning(std::string("Texture2D: odd ") + what + " " + std::to_string(v) + ", using 1");
    return 1;
}
} // namespace

Texture2D::Texture2D(int width, int height, Color fill)
    : Texture(SaneSize(width, "width"), SaneSize(height, "height")) {
    pixels_.resize(size_t(width_) * height_ * 4);
    Fill(fill);
}

void Texture2D::Reinitialize(int width, int height) {
    width_ = SaneSize(width, "width");
    height_ = SaneSize(height, "height");
    pixels_.assign(size_t(width_) * height_ * 4, 0);
    Fill(Color::White());
}

Color Texture2D::GetPixel(int x, int y) const {
    // Reading at (-5, 2) returns pixel (0, 2), whereas SetPixel ignores such a position.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Texture2D::Fill(const Color& c) {
    for (int i = 0; i < width_ * height_; ++i) {
        pixels_[i * 4 + 0] = ToByte(c.r);
        pixels_[i * 4 + 1] = ToByte(c.g);
        pixels_[i * 4 + 2] = ToByte(c.b);
        pixels_[i * 4 + 3] = ToByte(c.a);
    }
}

void Texture2D::ReadPixels(const RectInt& source, int destX, int destY) {
    RenderTexture* rt = RenderTexture::active();
    std::vector<uint8_t> src;
    int sw = source.width, sh = source.height;
    if (sw <= 0 || sh <= 0) return;
    bool ok = false;
    if (Engine::HasCurrent()) {
        // The render system is tried first; ok stays false without an engine or a render system,
        // which leads to the CPU copy below.
        if (auto* rs = Engine::Current().GetSystem<RenderSystem>())
            ok = rs->ReadTarget(rt, source.x, source.y, sw, sh, src);
    }
    if (!ok) {
        if (!rt) {
            Log::Warning("Texture2D::ReadPixels: no active render target and no screen to read");
            return;
        }
        // Headless: the target's CPU copy.
        src.assign(size_t(sw) * sh * 4, 0);
        const auto& cpu = rt->cpuPixels();
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x) {
                int sx = source.x + x, sy = source.y + y;
                // Positions outside the target are skipped and keep the zeros src was filled with,
                // so they arrive as transparent black.
                if (sx < 0 || sy < 0 || sx >= rt->width() || sy >= rt->height()) continue;
                std::copy_n(&cpu[(size_t(sy) * rt->width() + sx) * 4], 4, &src[(size_t(y) * sw + x) * 4]);
            }
    }
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            int dx = destX + x, dy = destY + y;
            // Parts that fall outside this image are clipped, not wrapped or clamped.
            if (dx < 0 || dy < 0 || dx >= width_ || dy >= height_) continue;
            std::copy_n(&src[(size_t(y) * sw + x) * 4], 4, &pixels_[(size_t(dy) * width_ + dx) * 4]);
        }
}

bool Texture2D::SavePng(const std::string& path) const {
    // PNG rows run from the top, so the order is reversed in a copy: with height 4, output row 0
    // comes from row 3.
    std::vector<uint8_t> flipped(pixels_.size());
    size_t row = size_t(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::copy_n(&pixels_[size_t(height_ - 1 - y) * row], row, &flipped[size_t(y) * row]);
    if (!stbi_write_png(path.c_str(), width_, height_, 4, flipped.data(), int(row))) {
        Log::Error("Texture2D: could not write " + path);
        return false;
    }
    return true;
}

} // namespace engine

#pragma once
// An RGBA8 image kept on the CPU (readable at any time) and uploaded to the GPU on Apply.
// Pixel (0, 0) is the bottom-left corner, as in render targets.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
};

class Texture2D : public Texture {
public:
    // Odd sizes (zero or negative) become 1×1 with a log line.
    Texture2D(int width, int height, Color fill = Color::White());

    Color GetPixel(int x, int y) const;  // clamped to the edges
    void SetPixel(int x, int y, const Color& c);
    void Fill(const Color& c);
    // Marks the pixels changed so the GPU copy is refreshed before its next use.
    void Apply() { Touch(); }
    // Copies a rectangle of the active render target (RenderTexture::active()) to (destX, destY).
    // With no active target or no GPU the target's CPU copy is used (its clear colour when headless).
    void ReadPixels(const RectInt& source, int destX, int destY);
    // Resizes and clears to white.
    void Reinitialize(int width, int height);

    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& mutablePixels() { return pixels_; }
    // Writes the image as PNG (top row first); false and a log line on failure.
    bool SavePng(const std::string& path) const;

private:
    std::vector<uint8_t> pixels_;
};

} // namespace engine

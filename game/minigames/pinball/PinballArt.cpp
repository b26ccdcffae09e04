#include "game/minigames/pinball/PinballArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Texture.h"
#include "engine/render/TextureRegistry.h"
#include "game/minigames/MiniGameCanvas.h"

namespace Fernwick::Data::Levels::MiniGamePinball {

using engine::Color;

namespace {

Color Grey(float v, float a = 1) { return {v, v, v, a}; }

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Distance from (x, y) to the segment a-b.
float SegmentDistance(float x, float y, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return Length(x - ax - t * dx, y - ay - t * dy);
}

// Rim a bright band near the edge of a shape whose distance is d (metres or sprite units).
Color Rimmed(float d, float rim, float inside, float edge) { return Grey(d > -rim ? edge : inside); }

// Pictures whose shape reaches their edge must not wrap round: the far edge would bleed in.
engine::Sprite Clamped(engine::Sprite sprite) {
    if (auto texture = engine::TextureRegistry::Resolve(sprite)) texture->wrapMode = engine::TextureWrapMode::Clamp;
    return sprite;
}

} // namespace

engine::Sprite PinballArt::Playfield() {
    return Clamped(MiniGameCanvas::Shape(
        "pbPlayfield", [](float, float) { return -1.0f; },
        [](float u, float v) {
            // A soft light in the middle, a fine diamond lattice and a few painted stars.
            float glow = 0.3f + 0.14f * std::max(0.0f, 1 - Length(u * 0.9f, v * 0.6f));
            float lattice = std::abs(std::fmod(std::abs(u * 6 + v * 10), 2.0f) - 1) < 0.04f ||
                                    std::abs(std::fmod(std::abs(u * 6 - v * 10), 2.0f) - 1) < 0.04f
                                ? 0.06f
                                : 0;
            float star = 0;
            const float stars[][2] = {{-0.5f, 0.55f}, {0.5f, 0.55f}, {0, 0.2f}, {-0.55f, -0.25f}, {0.55f, -0.25f}};
            for (auto& s : stars) {
                float dx = u - s[0], dy = (v - s[1]) * 1.6f, r = Length(dx, dy), a = std::atan2(dy, dx);
                if (r < 0.05f + 0.04f * std::pow(std::abs(std::cos(a * 2.5f)), 3.0f)) star = 0.18f;
            }
            return Grey(std::min(1.0f, glow + lattice + star));
        }));
}

engine::Sprite PinballArt::Arch() {
    return Clamped(MiniGameCanvas::Shape(
        "pbArch",
        [](float u, float v) {
            // u spans the table with its walls, v the arch's height above its centre.
            constexpr float outer = TABLE_HALF_WIDTH + WALL;
            float x = u * outer, y = (v + 1) * 0.5f * outer;
            return (TABLE_HALF_WIDTH - Length(x, y)) / outer;
        },
        [](float u, float v) {
            constexpr float outer = TABLE_HALF_WIDTH + WALL;
            float x = u * outer, y = (v + 1) * 0.5f * outer;
            return Rimmed(TABLE_HALF_WIDTH - Length(x, y), 0.12f, 0.8f, 1.0f);
        }));
}

engine::Sprite PinballArt::Fence(float guideTop, float guideEndX, float guideEndY) {
    constexpr float outer = TABLE_HALF_WIDTH + WALL;
    auto distance = [=](float u, float v) {
        float x = u * outer, y = FENCE_BOTTOM + (v + 1) * 0.5f * (ARCH_CENTRE_Y - FENCE_BOTTOM);
        float wall = TABLE_HALF_WIDTH - std::abs(x);  // negative inside a wall
        // Under a guide line (a thick rail from the wall to the flipper).
        float ax = std::abs(x);
        float rail = SegmentDistance(ax, y, TABLE_HALF_WIDTH, guideTop, guideEndX, guideEndY) - 0.1f;
        float t = (ax - guideEndX) / (TABLE_HALF_WIDTH - guideEndX);
        float lineY = guideEndY + t * (guideTop - guideEndY);
        float below = ax >= guideEndX && y < lineY ? -(lineY - y) : 1e3f;
        return std::min({wall, rail, below}) / outer;
    };
    std::string name = "pbFence" + std::to_string(int(guideTop * 100)) + "_" + std::to_string(int(guideEndX * 100)) +
                       "_" + std::to_string(int(guideEndY * 100));
    return Clamped(MiniGameCanvas::Shape(name, distance, [=](float u, float v) {
        float d = distance(u, v) * outer;
        return Rimmed(d, 0.1f, 0.8f, 1.0f);
    }));
}

engine::Sprite PinballArt::Flipper() {
    // Drawn on a 5:1 bar: x in [-5, 5], y in [-1, 1]; a round pivot end tapering to the tip.
    auto distance = [](float u, float v) {
        float x = u * 5, y = v;
        float t = std::clamp((x + 4) / 8, 0.0f, 1.0f);
        float r = 1.0f - 0.45f * t;
        return (Length(x - (-4 + 8 * t), y) - r) / 5;
    };
    return MiniGameCanvas::Shape("pbFlipper", distance, [=](float u, float v) {
        float d = distance(u, v) * 5;
        float pin = Length(u * 5 + 4, v) < 0.35f ? 0.35f : 1.0f;
        return Grey(d > -0.22f ? 0.55f : pin);
    });
}

engine::Sprite PinballArt::Ball() {
    return MiniGameCanvas::Shape(
        "pbBall", [](float u, float v) { return Length(u, v) - 0.96f; },
        [](float u, float v) {
            // Steel: dark at the rim, a bright highlight up and to the left.
            float shade = 0.45f + 0.4f * (1 - Length(u, v));
            float highlight = std::max(0.0f, 1 - Length(u + 0.35f, v - 0.4f) * 3.2f);
            float c = std::min(1.0f, shade + highlight);
            return Color{c * 0.92f, c * 0.95f, c, 1};
        });
}

engine::Sprite PinballArt::Bumper() {
    return MiniGameCanvas::Shape(
        "pbBumper", [](float u, float v) { return Length(u, v) - 0.96f; },
        [](float u, float v) {
            float r = Length(u, v);
            if (r > 0.8f) return Color{1, 1, 1, 1};
            if (r > 0.62f) return Color{0.95f, 0.25f, 0.2f, 1};
            if (r > 0.5f) return Color{1, 0.85f, 0.35f, 1};
            return Color{0.85f, 0.15f, 0.15f, 1};
        });
}

engine::Sprite PinballArt::Post() {
    return MiniGameCanvas::Shape(
        "pbPost", [](float u, float v) { return Length(u, v) - 0.96f; },
        [](float u, float v) { return Length(u, v) > 0.7f ? Color{0.2f, 0.2f, 0.22f, 1} : Color{0.85f, 0.85f, 0.9f, 1}; });
}

engine::Sprite PinballArt::Gold() {
    return MiniGameCanvas::Shape(
        "pbGold", [](float u, float v) { return Length(u, v) - 0.96f; },
        [](float u, float v) {
            float r = Length(u, v), a = std::atan2(v, u);
            bool star = r < 0.3f + 0.25f * std::pow(std::abs(std::cos(a * 2.5f)), 4.0f);
            float shine = std::max(0.0f, 1 - Length(u + 0.3f, v - 0.35f) * 2.5f) * 0.35f;
            float c = r > 0.82f ? 0.72f : star ? 1.0f : 0.84f;
            return Grey(std::min(1.0f, c + shine));
        });
}

engine::Sprite PinballArt::Ring() {
    return MiniGameCanvas::Shape("pbRing", [](float u, float v) { return std::abs(Length(u, v) - 0.86f) - 0.1f; });
}

} // namespace Fernwick::Data::Levels::MiniGamePinball

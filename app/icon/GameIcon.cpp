/*
 * Draws the game's icon from plain geometry, with no image file. DrawGameIcon takes 16 samples in
 * each pixel, Shade gives each sample the colour of the front shape it falls in, and the averages
 * become RGBA bytes, row by row from the top. Shapes are sized in fractions of the icon, so one
 * drawing serves every size.
 */
#include "app/icon/GameIcon.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Fernwick::App {

namespace {
struct Rgba {
    float r, g, b, a;
};

struct Point {
    float x, y;
};

// Coordinates are in icon units: 0..1 across, y down.
bool InEllipse(Point p, Point c, float rx, float ry, float angle = 0.0f) {
    float dx = p.x - c.x, dy = p.y - c.y;
    float cs = std::cos(angle), sn = std::sin(angle);
    // Turns the point back by the angle, so the plain ellipse test works for a tilted one.
    float u = dx * cs + dy * sn, v = -dx * sn + dy * cs;
    return (u * u) / (rx * rx) + (v * v) / (ry * ry) <= 1.0f;
}

bool NearSegment(Point p, Point a, Point b, float halfWidth) {
    float bx = b.x - a.x, by = b.y - a.y;
    // t is the nearest place on the segment, held to 0..1 so the ends come out round. The two ends
    // must differ, or this divides zero by zero.
    float t = std::clamp(((p.x - a.x) * bx + (p.y - a.y) * by) / (bx * bx + by * by), 0.0f, 1.0f);
    float dx = p.x - (a.x + t * bx), dy = p.y - (a.y + t * by);
    return dx * dx + dy * dy <= halfWidth * halfWidth;
}

bool InRoundedTile(Point p, float radius) {
    // Measures how far the point lies outside an inner square. With radius 0.18 the corner (0, 0)
    // gives 0.18 both ways, and 0.0648 is more than 0.0324, so it is cut off.
    float qx = std::max(std::abs(p.x - 0.5f) - (0.5f - radius), 0.0f);
    float qy = std::max(std::abs(p.y - 0.5f) - (0.5f - radius), 0.0f);
    return qx * qx + qy * qy <= radius * radius;
}

// One antler, drawn for the left side; the right one is its mirror image.
bool InAntler(Point p) {
    constexpr float w = 0.026f;
    static constexpr std::array<std::array<Point, 2>, 5> kSegments{{
        {{{0.43f, 0.36f}, {0.36f, 0.24f}}},
        {{{0.36f, 0.24f}, {0.24f, 0.10f}}},
        {{{0.36f, 0.24f}, {0.40f, 0.09f}}},
        {{{0.31f, 0.18f}, {0.17f, 0.17f}}},
        {{{0.40f, 0.30f}, {0.27f, 0.31f}}},
    }};
    for (const auto& s : kSegments)
        if (NearSegment(p, s[0], s[1], w)) return true;
    return false;
}

// The first match wins, so shapes are listed front to back. The point (0.5, 0.80) lies in nose,
// muzzle and head, and comes out as nose; moving the head up would hide all three features.
Rgba Shade(Point p) {
    if (!InRoundedTile(p, 0.18f)) return {0, 0, 0, 0};
    Point m{p.x < 0.5f ? p.x : 1.0f - p.x, p.y};  // the head is symmetric
    const Rgba fur{0.66f, 0.42f, 0.22f, 1}, light{0.93f, 0.82f, 0.64f, 1}, dark{0.13f, 0.09f, 0.07f, 1};
    if (InEllipse(m, {0.5f, 0.80f}, 0.05f, 0.034f)) return dark;                    // nose
    if (InEllipse(m, {0.435f, 0.57f}, 0.03f, 0.034f)) return dark;                  // eyes
    if (InEllipse(m, {0.5f, 0.76f}, 0.11f, 0.095f)) return light;                   // muzzle
    if (InEllipse(m, {0.5f, 0.60f}, 0.17f, 0.23f)) return fur;                      // head
    if (InEllipse(m, {0.29f, 0.44f}, 0.045f, 0.02f, 0.45f)) return light;            // inner ear
    if (InEllipse(m, {0.29f, 0.44f}, 0.12f, 0.05f, 0.45f)) return fur;               // ear
    if (InAntler(m)) return {0.90f, 0.84f, 0.70f, 1};
    // Forest green, lighter towards the top like a clearing.
    float t = p.y;
    return {0.16f + 0.10f * (1 - t), 0.36f + 0.20f * (1 - t), 0.20f + 0.08f * (1 - t), 1};
}
} // namespace

std::vector<uint8_t> DrawGameIcon(int size) {
    if (size < 1) return {};
    constexpr int kSub = 4;  // samples per pixel side: smooth edges at 16 px too
    std::vector<uint8_t> out(size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel, evenly spread
                    // about its centre.
                    Point p{(x + (sx + 0.5f) / kSub) / size, (y + (sy + 0.5f) / kSub) / size};
                    Rgba c = Shade(p);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            uint8_t* px = &out[(size_t(y) * size + x) * 4];
            // Averaged with premultiplied colour, stored straight.
            auto channel = [&](float premultiplied) { return uint8_t(std::lround(a > 0 ? 255.0f * premultiplied / a : 0.0f)); };
            px[0] = channel(r);
            px[1] = channel(g);
            px[2] = channel(b);
            px[3] = uint8_t(std::lround(255.0f * a / (kSub * kSub)));
        }
    return out;
}

} // namespace Fernwick::App

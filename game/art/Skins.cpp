/*
 * Turns a set of four skin colours into textures, pixel by pixel. Texture paints the strip that
 * body meshes look up through the uvs in the header, and Picture draws a small deer face for
 * lists. DeerSkins supplies ready-made colour sets that either one can take.
 */
#include "game/art/Skins.h"

#include "engine/render/Texture2D.h"

namespace Fernwick::Art {

using engine::Color;
using engine::FilterMode;
using engine::Texture2D;
using engine::TextureWrapMode;

std::shared_ptr<Texture2D> Skins::Texture(const SkinColors& c) {
    auto t = std::make_shared<Texture2D>(64, 4);
    // Point filtering keeps neighbouring bands from blending. The header's uvs aim inside a band,
    // for example 8.5 / 64 at column 8 of the coat's 0 to 15, so moving a band means moving its
    // uv.
    t->filterMode = FilterMode::Point;
    t->wrapMode = TextureWrapMode::Clamp;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 64; ++x) {
            const Color& col = x < 16 ? c.coat : x < 32 ? c.belly : x < 48 ? c.antler : c.dark;
            t->SetPixel(x, y, col);
        }
    t->Apply();
    t->name = "Skin";
    return t;
}

std::shared_ptr<Texture2D> Skins::Picture(const SkinColors& c, bool male) {
    // Starts fully transparent, so pixels outside the head stay see-through.
    auto t = std::make_shared<Texture2D>(32, 32, Color{0, 0, 0, 0});
    t->filterMode = FilterMode::Point;
    t->wrapMode = TextureWrapMode::Clamp;
    // Tests the pixel's centre, hence the + 0.5, which keeps shapes symmetric. The head, centred
    // on 16 with radius 8, covers columns 8 to 23 at its widest.
    auto inEllipse = [](int x, int y, float cx, float cy, float rx, float ry) {
        float dx = (float(x) + 0.5f - cx) / rx, dy = (float(y) + 0.5f - cy) / ry;
        return dx * dx + dy * dy <= 1;
    };
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Rows count from the bottom: muzzle low, ears and antlers high.
            bool ear = inEllipse(x, y, 8, 22, 3, 6) || inEllipse(x, y, 24, 22, 3, 6);
            bool head = inEllipse(x, y, 16, 15, 8, 10);
            // Two uprights in columns 9 and 22, crossed in row 29 by bars over columns 6 to 11 and
            // 20 to 25. Being checked first, antlers show in front of the ears.
            bool antler = male && (((x == 9 || x == 22) && y >= 24) || (y == 29 && (x >= 6 && x <= 25) && (x <= 11 || x >= 20)));
            if (antler) t->SetPixel(x, y, c.antler);
            else if (ear || head) t->SetPixel(x, y, c.coat);
            // Later layers overwrite earlier ones: the muzzle covers the coat, then nose and eyes
            // cover both, so this order matters.
            if (inEllipse(x, y, 16, 8, 5, 4)) t->SetPixel(x, y, c.belly);
            if (inEllipse(x, y, 16, 6, 2, 1.5f) || inEllipse(x, y, 12, 17, 1.2f, 1.5f) || inEllipse(x, y, 20, 17, 1.2f, 1.5f))
                t->SetPixel(x, y, c.dark);
        }
    t->Apply();
    t->name = male ? "SkinPictureMale" : "SkinPictureFemale";
    return t;
}

// Each row lists coat, belly, antler and dark in the order of SkinColors' members. The first row
// equals that struct's defaults, and the last has a dark colour paler than its coat, giving light
// eyes and nose.
std::vector<SkinColors> Skins::DeerSkins() {
    return {
        {{0.55f, 0.36f, 0.22f, 1}, {0.86f, 0.76f, 0.62f, 1}, {0.86f, 0.80f, 0.66f, 1}, {0.12f, 0.09f, 0.07f, 1}},
        {{0.70f, 0.30f, 0.12f, 1}, {0.92f, 0.74f, 0.55f, 1}, {0.80f, 0.62f, 0.42f, 1}, {0.15f, 0.08f, 0.05f, 1}},
        {{0.62f, 0.63f, 0.66f, 1}, {0.88f, 0.88f, 0.90f, 1}, {0.75f, 0.77f, 0.80f, 1}, {0.15f, 0.15f, 0.18f, 1}},
        {{0.93f, 0.93f, 0.95f, 1}, {1.00f, 1.00f, 1.00f, 1}, {0.85f, 0.80f, 0.72f, 1}, {0.20f, 0.18f, 0.20f, 1}},
        {{0.30f, 0.25f, 0.40f, 1}, {0.55f, 0.48f, 0.62f, 1}, {0.65f, 0.55f, 0.80f, 1}, {0.08f, 0.06f, 0.10f, 1}},
        {{0.85f, 0.65f, 0.22f, 1}, {0.97f, 0.88f, 0.60f, 1}, {1.00f, 0.85f, 0.30f, 1}, {0.30f, 0.20f, 0.05f, 1}},
        {{0.25f, 0.48f, 0.30f, 1}, {0.60f, 0.80f, 0.55f, 1}, {0.55f, 0.85f, 0.50f, 1}, {0.06f, 0.15f, 0.08f, 1}},
        {{0.12f, 0.15f, 0.32f, 1}, {0.45f, 0.55f, 0.85f, 1}, {0.90f, 0.92f, 1.00f, 1}, {0.95f, 0.95f, 0.70f, 1}},
    };
}

} // namespace Fernwick::Art

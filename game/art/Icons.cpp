/*
 * Draws the round interface icons in code, from signed distance formulas instead of image files. A
 * sprite name is looked up in a table for its symbol, tile colour and number; that style is
 * rendered pixel by pixel, and the texture is registered under the name. Symbols are built by
 * combining simple shapes, and the distance to their edge is turned into pixel coverage, which
 * gives smooth outlines at the texture's size. Registration leaves names that already have a
 * texture alone, and a name missing from the table still gets a picture in the default style.
 */
#include "game/art/Icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureRegistry.h"

namespace Fernwick::Art {

using engine::Color;
using engine::Vec2;

namespace {

// Signed distances in the tile's space: (-1, -1) bottom-left to (1, 1) top-right, negative
// inside.
float Circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }

// The rounding is taken out of the half size and added back as a radius, so the outer size stays
// the same. Half 0.12 with round 0.04 is a core of 0.08 grown by 0.04. The rounding should not
// exceed the smaller half size.
float Box(Vec2 p, Vec2 c, Vec2 half, float round = 0) {
    Vec2 d = glm::abs(p - c) - half + Vec2(round);
    // The first term measures from outside the core and is zero within it; the second is the
    // negative depth inside and is zero outside.
    return glm::length(glm::max(d, Vec2(0))) + std::min(std::max(d.x, d.y), 0.0f) - round;
}

// Finds the nearest point on the segment by clamping the projection to its ends, which also makes
// the round caps. The two ends must differ, since the squared length is a divisor.
float Capsule(Vec2 p, Vec2 a, Vec2 b, float r) {
    Vec2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// Keeps the smallest squared distance to an edge and takes one root at the end, while the sign
// flips at each edge crossed to the right of the point. Concave outlines such as the chevrons and
// the bolt work, in either winding. The list must not be empty, and neighbouring points must
// differ because each edge's squared length is a divisor.
float Polygon(Vec2 p, const std::vector<Vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // One end is tested with >= and the other with <, so a corner level with the point is not
        // counted twice and a horizontal edge is not counted. All three true is a rising edge to
        // the right, all three false a falling one.
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// The nearest shape wins, so a point inside one of them is negative. In the same way, max of two
// distances keeps their overlap, and max with a negated distance cuts that shape out.
float Union(std::initializer_list<float> ds) { return std::min(ds); }

std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and turns 36 degrees a step, so even points are the five tips and odd
        // ones the notches between them.
        float a = engine::math::kPi / 2 + float(i) * engine::math::kPi / 5;
        float r = i % 2 == 0 ? outer : inner;
        pts.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
    }
    return pts;
}

// Seven segments of a digit in a cell centred at c: a top, b top right, c bottom right,
// d bottom, e bottom left, f top left, g middle.
float Digit(Vec2 p, Vec2 c, int digit) {
    // Indexed by the digit itself; 2, for example, lights a, b, g, e and d. The order of letters
    // within a string does not matter, since the segments are joined by min.
    static const char* const kSegments[10] = {"abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"};
    // With the stroke radius, a digit reaches 0.215 to each side and 0.495 up and down from its
    // centre.
    const float w = 0.16f, h = 0.22f, r = 0.055f;
    auto seg = [&](char s) {
        switch (s) {
        case 'a': return Capsule(p, c + Vec2(-w, 2 * h), c + Vec2(w, 2 * h), r);
        case 'b': return Capsule(p, c + Vec2(w, 2 * h), c + Vec2(w, 0), r);
        case 'c': return Capsule(p, c + Vec2(w, 0), c + Vec2(w, -2 * h), r);
        case 'd': return Capsule(p, c + Vec2(-w, -2 * h), c + Vec2(w, -2 * h), r);
        case 'e': return Capsule(p, c + Vec2(-w, 0), c + Vec2(-w, -2 * h), r);
        case 'f': return Capsule(p, c + Vec2(-w, 2 * h), c + Vec2(-w, 0), r);
        default: return Capsule(p, c + Vec2(-w, 0), c + Vec2(w, 0), r);
        }
    };
    float d = 1e9f;
    for (const char* s = kSegments[std::clamp(digit, 0, 9)]; *s; ++s) d = std::min(d, seg(*s));
    return d;
}

// The white symbol of a style.
float Symbol(Vec2 p, const IconStyle& st) {
    switch (st.symbol) {
    case IconSymbol::Heart:
        return Union({Circle(p, {-0.26f, 0.14f}, 0.3f), Circle(p, {0.26f, 0.14f}, 0.3f),
                      Polygon(p, {{-0.53f, 0.05f}, {0, -0.55f}, {0.53f, 0.05f}, {0, 0.2f}})});
    case IconSymbol::Fang:
        return Union({Polygon(p, {{-0.5f, 0.45f}, {-0.08f, 0.45f}, {-0.3f, -0.5f}}),
                      Polygon(p, {{0.08f, 0.45f}, {0.5f, 0.45f}, {0.3f, -0.5f}}), Box(p, {0, 0.5f}, {0.55f, 0.08f}, 0.04f)});
    case IconSymbol::Chevrons:
        return Union({Polygon(p, {{-0.55f, 0.45f}, {-0.3f, 0.45f}, {0.05f, 0}, {-0.3f, -0.45f}, {-0.55f, -0.45f}, {-0.2f, 0}}),
                      Polygon(p, {{-0.05f, 0.45f}, {0.2f, 0.45f}, {0.55f, 0}, {0.2f, -0.45f}, {-0.05f, -0.45f}, {0.3f, 0}})});
    case IconSymbol::Paw:
        return Union({Circle(p, {0, -0.2f}, 0.28f), Circle(p, {-0.42f, 0.15f}, 0.13f), Circle(p, {-0.16f, 0.4f}, 0.13f),
                      Circle(p, {0.16f, 0.4f}, 0.13f), Circle(p, {0.42f, 0.15f}, 0.13f)});
    case IconSymbol::Coin:
        // The inner disc is hollowed out except for a bar, leaving a ring from 0.36 to 0.5 and the
        // bar in the middle. At the centre the inner max is 0.08, so the result is -0.08, which is
        // inside.
        return std::max(Circle(p, {0, 0}, 0.5f), -std::max(Circle(p, {0, 0}, 0.36f), -Box(p, {0, 0}, {0.08f, 0.24f})));
    case IconSymbol::CoinStack:
        return Union({Box(p, {0, -0.38f}, {0.45f, 0.1f}, 0.08f), Box(p, {0.05f, -0.12f}, {0.45f, 0.1f}, 0.08f),
                      Box(p, {-0.03f, 0.14f}, {0.45f, 0.1f}, 0.08f), Box(p, {0.02f, 0.4f}, {0.45f, 0.1f}, 0.08f)});
    case IconSymbol::Star: return Polygon(p, StarPoints({0, -0.04f}, 0.62f, 0.26f));
    case IconSymbol::Trophy:
        // The cup is a disc cut flat at y 0.5, where it would otherwise reach 0.64. The handles
        // are rings, each a disc with a smaller one taken out.
        return Union({std::max(Circle(p, {0, 0.22f}, 0.42f), p.y - 0.5f), Box(p, {0, -0.28f}, {0.07f, 0.16f}),
                      Box(p, {0, -0.5f}, {0.3f, 0.07f}, 0.03f), std::max(Circle(p, {-0.42f, 0.3f}, 0.16f), -Circle(p, {-0.42f, 0.3f}, 0.08f)),
                      std::max(Circle(p, {0.42f, 0.3f}, 0.16f), -Circle(p, {0.42f, 0.3f}, 0.08f))});
    case IconSymbol::Gift:
        return Union({std::max(Box(p, {0, -0.18f}, {0.46f, 0.34f}, 0.04f), -Box(p, {0, 0.17f}, {0.6f, 0.04f})),
                      Circle(p, {-0.17f, 0.34f}, 0.14f), Circle(p, {0.17f, 0.34f}, 0.14f)});
    case IconSymbol::Leaf: {
        // A leaf tilted to the upper right: the meet of two discs, and its stem.
        Vec2 q(0.7071f * (p.x + p.y), 0.7071f * (p.y - p.x));
        return Union({std::max(Circle(q, {0, -0.32f}, 0.55f), Circle(q, {0, 0.32f}, 0.55f)),
                      Capsule(p, {-0.2f, -0.2f}, {-0.5f, -0.5f}, 0.05f)});
    }
    case IconSymbol::House:
        // The door reaches down to -0.51, just past the wall's foot at -0.5, so no thin white line
        // is left below it.
        return std::max(Polygon(p, {{-0.5f, -0.5f}, {-0.5f, 0.1f}, {0, 0.55f}, {0.5f, 0.1f}, {0.5f, -0.5f}}),
                        -Box(p, {0, -0.3f}, {0.12f, 0.21f}));
    case IconSymbol::Hat:
        return Union({Box(p, {0, -0.3f}, {0.58f, 0.08f}, 0.06f), Box(p, {0, 0.05f}, {0.32f, 0.32f}, 0.06f)});
    case IconSymbol::Fawn:
        return Union({Circle(p, {0, -0.08f}, 0.34f), Polygon(p, {{-0.55f, 0.45f}, {-0.2f, 0.22f}, {-0.32f, 0.05f}}),
                      Polygon(p, {{0.55f, 0.45f}, {0.2f, 0.22f}, {0.32f, 0.05f}}), Circle(p, {0, -0.38f}, 0.16f)});
    case IconSymbol::Family:
        return Union({Circle(p, {-0.24f, 0.2f}, 0.2f), Box(p, {-0.24f, -0.3f}, {0.2f, 0.22f}, 0.12f),
                      Circle(p, {0.28f, 0.02f}, 0.15f), Box(p, {0.28f, -0.36f}, {0.15f, 0.16f}, 0.09f)});
    case IconSymbol::Bear:
        return Union({Circle(p, {0, -0.08f}, 0.42f), Circle(p, {-0.36f, 0.36f}, 0.16f), Circle(p, {0.36f, 0.36f}, 0.16f)});
    case IconSymbol::Wolf:
        return Union({Polygon(p, {{-0.45f, 0.2f}, {0.45f, 0.2f}, {0, -0.55f}}), Polygon(p, {{-0.45f, 0.2f}, {-0.4f, 0.6f}, {-0.12f, 0.2f}}),
                      Polygon(p, {{0.45f, 0.2f}, {0.4f, 0.6f}, {0.12f, 0.2f}})});
    case IconSymbol::Cross:
        return Union({Capsule(p, {-0.38f, -0.38f}, {0.38f, 0.38f}, 0.12f), Capsule(p, {-0.38f, 0.38f}, {0.38f, -0.38f}, 0.12f)});
    case IconSymbol::Antlers:
        return Union({Capsule(p, {-0.1f, -0.5f}, {-0.35f, 0.5f}, 0.07f), Capsule(p, {-0.25f, 0.1f}, {-0.55f, 0.3f}, 0.06f),
                      Capsule(p, {-0.3f, 0.35f}, {-0.05f, 0.55f}, 0.06f), Capsule(p, {0.1f, -0.5f}, {0.35f, 0.5f}, 0.07f),
                      Capsule(p, {0.25f, 0.1f}, {0.55f, 0.3f}, 0.06f), Capsule(p, {0.3f, 0.35f}, {0.05f, 0.55f}, 0.06f)});
    case IconSymbol::Spots:
        return Union({Circle(p, {-0.3f, 0.28f}, 0.17f), Circle(p, {0.25f, 0.35f}, 0.12f), Circle(p, {0.05f, -0.05f}, 0.2f),
                      Circle(p, {-0.35f, -0.35f}, 0.12f), Circle(p, {0.38f, -0.3f}, 0.15f)});
    case IconSymbol::ArrowUp:
        return Union({Polygon(p, {{-0.5f, 0.02f}, {0, 0.58f}, {0.5f, 0.02f}}), Box(p, {0, -0.22f}, {0.17f, 0.3f}, 0.04f)});
    case IconSymbol::Bolt:
        return Polygon(p, {{0.12f, 0.62f}, {-0.4f, -0.06f}, {-0.04f, -0.06f}, {-0.16f, -0.62f}, {0.4f, 0.1f}, {0.04f, 0.1f}});
    case IconSymbol::PauseBars:
        return Union({Box(p, {-0.2f, 0}, {0.12f, 0.42f}, 0.04f), Box(p, {0.2f, 0}, {0.12f, 0.42f}, 0.04f)});
    case IconSymbol::Number: {
        // Two cells are the most that fit, so larger numbers show as 99 and negative ones as 0.
        // For 20, the 2 is centred at -0.25 and the 0 at 0.25, with a gap of 0.07 between them;
        // below 10 the one digit is centred.
        int n = std::clamp(st.number, 0, 99);
        if (n < 10) return Digit(p, {0, 0}, n);
        return std::min(Digit(p, {-0.25f, 0}, n / 10), Digit(p, {0.25f, 0}, n % 10));
    }
    }
    // A symbol without a case counts as outside everywhere, so its tile is drawn bare.
    return 1;
}

// Blends alpha too and does not clamp t, so callers pass a share from 0 to 1.
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The number matters only to rows that use the Number symbol; other rows leave it at 0.
struct Named {
    IconSymbol symbol;
    Color tile;
    int number = 0;
};

// The map is built on the first call and kept for the rest of the run, so iterators into it stay
// valid. Keys are the sprite names used for registration, and a symbol may serve several of them
// with different tile colours.
const std::unordered_map<std::string, Named>& Table() {
    const Color red{0.78f, 0.22f, 0.2f, 1}, orange{0.85f, 0.45f, 0.15f, 1}, blue{0.22f, 0.45f, 0.78f, 1},
        brown{0.55f, 0.36f, 0.2f, 1}, gold{0.85f, 0.65f, 0.1f, 1}, green{0.25f, 0.58f, 0.25f, 1},
        purple{0.5f, 0.3f, 0.65f, 1}, pink{0.85f, 0.4f, 0.55f, 1}, grey{0.45f, 0.48f, 0.52f, 1},
        teal{0.15f, 0.55f, 0.55f, 1};
    static const std::unordered_map<std::string, Named> table = {
        {"upgradeLife", {IconSymbol::Heart, red}},
        {"upgradePower", {IconSymbol::Fang, orange}},
        {"upgradeRunner", {IconSymbol::Chevrons, blue}},
        {"upgradeHunter", {IconSymbol::Paw, brown}},
        {"upgradeEconomy", {IconSymbol::Coin, gold}},
        {"achApex", {IconSymbol::Trophy, gold}},
        {"achBears", {IconSymbol::Bear, brown}},
        {"achBigFamily", {IconSymbol::Family, purple}},
        {"achBuilder", {IconSymbol::House, orange}},
        {"achCaring", {IconSymbol::Heart, pink}},
        {"achFirstFawn", {IconSymbol::Fawn, pink}},
        {"achFirstHunt", {IconSymbol::Fang, red}},
        {"achGrowing", {IconSymbol::Leaf, green}},
        {"achHat", {IconSymbol::Hat, blue}},
        {"achHats", {IconSymbol::Hat, purple}},
        {"achHoarder", {IconSymbol::CoinStack, brown}},
        {"achHome", {IconSymbol::House, blue}},
        {"achHunter", {IconSymbol::Paw, red}},
        {"achLvl2", {IconSymbol::Number, teal, 2}},
        {"achLvl5", {IconSymbol::Number, teal, 5}},
        {"achLvl10", {IconSymbol::Number, blue, 10}},
        {"achLvl20", {IconSymbol::Number, purple, 20}},
        {"achOops", {IconSymbol::Cross, grey}},
        {"achPantry", {IconSymbol::Leaf, orange}},
        {"achPocketMoney", {IconSymbol::Coin, green}},
        {"achRich", {IconSymbol::CoinStack, gold}},
        {"achSaver", {IconSymbol::CoinStack, green}},
        {"achSkin", {IconSymbol::Fawn, brown}},
        {"achSkins", {IconSymbol::Fawn, teal}},
        {"achWolves", {IconSymbol::Wolf, grey}},
        {"iconCoin", {IconSymbol::Coin, gold}},
        {"iconFood", {IconSymbol::Leaf, green}},
        {"iconGift", {IconSymbol::Gift, red}},
        {"shopSkin", {IconSymbol::Fawn, brown}},
        {"shopHat", {IconSymbol::Hat, purple}},
        {"shopAntlers", {IconSymbol::Antlers, orange}},
        {"shopSpots", {IconSymbol::Spots, teal}},
        {"shopMagic", {IconSymbol::Star, blue}},
        {"hudBite", {IconSymbol::Fang, red}},
        {"hudJump", {IconSymbol::ArrowUp, blue}},
        {"hudSprint", {IconSymbol::Bolt, gold}},
        {"hudPause", {IconSymbol::PauseBars, grey}},
    };
    return table;
}

} // namespace

std::shared_ptr<engine::Texture2D> Icons::Picture(const IconStyle& st) {
    // Starts fully transparent, because the loop skips pixels outside the disc and they keep this
    // value.
    auto tex = std::make_shared<engine::Texture2D>(kSize, kSize, Color{1, 1, 1, 0});
    tex->wrapMode = engine::TextureWrapMode::Clamp;
    const float px = 2.0f / float(kSize);  // one pixel in tile units
    // Turns a distance into the share of a pixel that is covered: 0.5 on the edge, 1 from half a
    // pixel inside, 0 from half a pixel outside. This ramp is what smooths the outlines.
    auto cover = [&](float d) { return std::clamp(0.5f - d / px, 0.0f, 1.0f); };
    Color rim{st.tile.r * 0.6f, st.tile.g * 0.6f, st.tile.b * 0.6f, 1};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Samples pixel centres, so the first pixel lies half a pixel in from -1 and the
            // picture stays symmetrical.
            Vec2 p((float(x) + 0.5f) * px - 1, (float(y) + 0.5f) * px - 1);
            float disc = Circle(p, {0, 0}, 0.96f);
            float a = cover(disc);
            if (a <= 0) continue;
            // Rim, tile, then a soft shadow under the white symbol.
            Color c = Mix(rim, st.tile, cover(Circle(p, {0, 0}, 0.86f)));
            // Reading the symbol at a point shifted left and up moves its shadow right and down,
            // by 0.03 and 0.04. Black goes in at 35 percent at most, and before the white, which
            // would otherwise be darkened.
            c = Mix(c, Color{0, 0, 0, 1}, cover(Symbol(p + Vec2(-0.03f, 0.04f), st)) * 0.35f);
            c = Mix(c, Color::White(), cover(Symbol(p, st)));
            // Alpha is set last and comes from the outer disc alone, as the blends above work on
            // opaque colours.
            c.a = a;
            tex->SetPixel(x, y, c);
        }
    tex->Apply();
    return tex;
}

// The output is written in both cases: an unknown name returns false and resets it to the default
// style, which Register then draws.
bool Icons::StyleOf(const std::string& spriteName, IconStyle& out) {
    auto it = Table().find(spriteName);
    if (it == Table().end()) {
        out = IconStyle{};
        return false;
    }
    out = IconStyle{it->second.symbol, it->second.tile, it->second.number};
    return true;
}

void Icons::Register(const std::vector<std::string>& spriteNames) {
    for (const std::string& name : spriteNames) {
        // A name that already has a texture keeps it, so one registered earlier wins over the
        // drawn icon, and calling again with the same names does not redraw them.
        if (name.empty() || engine::TextureRegistry::FindNamed(name)) continue;
        IconStyle style;
        // A failed lookup only warns; drawing goes on so that the name still gets a texture.
        if (!StyleOf(name, style))
            engine::Log::Warning("Icons: no picture is drawn for sprite '" + name + "'; it shows a plain star");
        auto tex = Picture(style);
        tex->name = name;
        engine::TextureRegistry::RegisterNamed(name, tex);
    }
}

// Each name here has a row in Table; one added without a row would bring the warning and the
// default picture. The upgrade and ach names are not part of this list, so registering it does not
// cover them.
std::vector<std::string> Icons::InterfaceNames() {
    return {"iconCoin", "iconFood", "iconGift", "shopSkin", "shopHat", "shopAntlers", "shopSpots", "shopMagic",
            "hudBite", "hudJump", "hudSprint", "hudPause"};
}

} // namespace Fernwick::Art

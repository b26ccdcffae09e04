/*
 * Paints small see-through pictures of coat spots and glowing signs, and cuts a thin skinned shell
 * from a creature's body mesh to wear them. A pattern is a function from a pixel to coverage 0–1,
 * kept with its name in one of two tables that also supply the name lists. Pattern finds the
 * function and runs it over the picture; Material wraps the result. AddOverlays hangs one shell
 * under the creature twice, inactive and without a material, so a caller has to set one and switch
 * the object on.
 */
#include "game/art/Markings.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/art/Palette.h"

namespace Fernwick::Art {

using engine::Color;
using engine::Mesh;
using engine::MeshPtr;
using engine::Vec2;
using engine::Vec3;

namespace {

// The patterns below place things in these pixels (flank centres at 16 and 48, mid-height at 16),
// so a new size means retuning them.
constexpr int kWidth = 64, kHeight = 32;
// How far the shell stands off the body, metres: enough to win the depth test at a distance.
constexpr float kShellOffset = 0.012f;

// An eased 0–1 ramp, flat beyond both edges; 1 - Smooth(...) falls instead. The edges must differ,
// or the division is by zero.
float Smooth(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// A round dot per cell of a grid (cell sizes in pixels), jittered by the seed; coverage 0–1.
float CellDots(float px, float py, float cellW, float cellH, float radius, uint32_t seed) {
    int cx = int(std::floor(px / cellW)), cy = int(std::floor(py / cellH));
    float best = 0;
    // A dot's centre lies 0.2–0.8 of the way across its own cell, so neighbours' dots reach in
    // here. One ring of cells is enough while radius * 1.3 + 0.4 stays under 1.2 cells: Dapple
    // reaches 5.1 px against 10.8.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            int gx = cx + dx, gy = cy + dy;
            // The products are still int: gx stays at 16 or less on this picture, and 30 would
            // overflow.
            uint32_t cell = uint32_t(gx * 73856093) ^ uint32_t(gy * 19349663);
            float jx = Noise01(seed, cell * 2u), jy = Noise01(seed, cell * 2u + 1u);
            float r = radius * (0.7f + 0.6f * Noise01(seed + 1, cell));
            float ox = (float(gx) + 0.2f + 0.6f * jx) * cellW, oy = (float(gy) + 0.2f + 0.6f * jy) * cellH;
            float d = std::hypot(px - ox, py - oy);
            best = std::max(best, 1 - Smooth(r - 0.8f, r + 0.4f, d));
        }
    return best;
}

// Distance from the back line around the body: 0 on the back, 1 under the belly.
float FromBack(float u) { return std::abs(u - 0.5f) * 2; }

// Points of a five-pointed star at (cx, cy) with outer radius r.
float Star(float px, float py, float cx, float cy, float r) {
    float dx = px - cx, dy = py - cy, d = std::hypot(dx, dy);
    float a = std::atan2(dy, dx);
    float k = std::cos(5 * a) * 0.5f + 0.5f;
    // The rim swings between 0.45 r and r five times a turn: for r = 5, tips at 5 px and notches
    // at 2.25.
    float edge = r * (0.45f + 0.55f * k);
    return 1 - Smooth(edge - 0.6f, edge + 0.6f, d);
}

using PatternFn = std::function<float(float px, float py, float u, float v)>;

const std::vector<std::pair<std::string, PatternFn>>& SpotFns() {
    static const std::vector<std::pair<std::string, PatternFn>> fns = {
        {"WhiteDots", [](float px, float py, float u, float) {
             return CellDots(px, py, 7, 6, 1.6f, 11) * (1 - Smooth(0.55f, 0.7f, FromBack(u)));
         }},
        {"Dapple", [](float px, float py, float u, float) {
             return 0.85f * CellDots(px, py, 12, 9, 3.6f, 23) * (1 - Smooth(0.6f, 0.8f, FromBack(u)));
         }},
        {"Stripes", [](float, float, float u, float v) {
             // Seven bands from tail to head; u * 6 shifts the phase around the body, so they
             // slant. Only the top of each wave passes the threshold, leaving stripes thinner than
             // the gaps.
             float band = std::sin(v * 2 * engine::math::kPi * 7 + u * 6);
             return Smooth(0.35f, 0.6f, band) * (1 - Smooth(0.5f, 0.7f, FromBack(u)));
         }},
        {"Rosettes", [](float px, float py, float u, float) {
             // The same seed and cells give both calls the same centres and size factors, so the
             // subtraction leaves rings.
             float outer = CellDots(px, py, 10, 8, 3.2f, 37), inner = CellDots(px, py, 10, 8, 1.6f, 37);
             return std::max(0.0f, outer - inner) * (1 - Smooth(0.6f, 0.75f, FromBack(u)));
         }},
        {"Saddle", [](float, float, float u, float v) {
             float width = 0.28f + 0.05f * std::sin(v * 19);
             return (1 - Smooth(width - 0.04f, width, FromBack(u))) * Smooth(0.15f, 0.25f, v) *
                    (1 - Smooth(0.75f, 0.85f, v));
         }},
        {"Freckles", [](float px, float py, float u, float) {
             return CellDots(px, py, 4, 3, 0.9f, 53) * (1 - Smooth(0.65f, 0.8f, FromBack(u)));
         }},
    };
    return fns;
}

const std::vector<std::pair<std::string, PatternFn>>& MagicFns() {
    // Signs sit on each flank, centred at u = 0.25 / 0.75 (px 16 / 48) halfway along.
    static const std::vector<std::pair<std::string, PatternFn>> fns = {
        {"Runes", [](float px, float py, float, float) {
             // A row of little glyphs made of bars: cells of 4 px, some bars lit.
             if (std::abs(std::abs(px - 32) - 16) > 9 || py < 11 || py > 21) return 0.0f;
             int gx = int(px) / 4, gy = int(py) / 4;
             float fx = std::fmod(px, 4.0f), fy = std::fmod(py, 4.0f);
             uint32_t cell = uint32_t(gx * 31 + gy * 7);
             bool vertical = Noise01(61, cell) > 0.5f;
             bool lit = Noise01(67, cell) > 0.35f;
             // Pixel centres fall at 0.5, 1.5, 2.5 and 3.5 in a cell, so their distance to the
             // middle is 1.5, 0.5, 0.5 and 1.5, and a lit bar comes out two pixels wide.
             float bar = vertical ? std::abs(fx - 2) : std::abs(fy - 2);
             return lit ? 1 - Smooth(0.5f, 1.0f, bar) : 0.0f;
         }},
        {"Swirl", [](float px, float py, float, float) {
             float cx = px < 32 ? 16.0f : 48.0f, dx = px - cx, dy = py - 16;
             float r = std::hypot(dx, dy);
             if (r > 11) return 0.0f;
             float a = std::atan2(dy, dx);
             // a * 2 makes two arms and also joins up where atan2 jumps from pi to -pi; r * 0.9
             // winds them as they go out.
             float arm = std::sin(a * 2 - r * 0.9f);
             return Smooth(0.6f, 0.85f, arm) * (1 - Smooth(9, 11, r));
         }},
        {"Stars", [](float px, float py, float, float) {
             float best = 0;
             const Vec2 stars[] = {{16, 16}, {10, 22}, {22, 10}, {48, 16}, {54, 22}, {42, 10}};
             const float radii[] = {5, 2.6f, 3, 5, 2.6f, 3};
             for (int i = 0; i < 6; ++i) best = std::max(best, Star(px, py, stars[i].x, stars[i].y, radii[i]));
             return best;
         }},
        {"Moon", [](float px, float py, float, float) {
             float cx = px < 32 ? 16.0f : 48.0f;
             // A disc of about 8 px with a 6.5 px disc cut out 3.8 px off-centre. The cut passes
             // the rim on one side, which leaves a crescent.
             float outer = std::hypot(px - cx, py - 16), inner = std::hypot(px - cx - 3.5f, py - 17.5f);
             return (1 - Smooth(7.5f, 8.5f, outer)) * Smooth(6.0f, 7.0f, inner);
         }},
    };
    return fns;
}

std::vector<std::string> NamesOf(const std::vector<std::pair<std::string, PatternFn>>& fns) {
    std::vector<std::string> names;
    for (auto& f : fns) names.push_back(f.first);
    return names;
}

// magic is written only on a match, so callers must set it first. The two lists are told apart by
// address.
const PatternFn* FindFn(const std::string& name, bool& magic) {
    for (auto* list : {&SpotFns(), &MagicFns()})
        for (auto& f : *list)
            if (f.first == name) {
                magic = list == &MagicFns();
                return &f.second;
            }
    return nullptr;
}

} // namespace

const std::vector<std::string>& Markings::SpotPatterns() {
    static const std::vector<std::string> names = NamesOf(SpotFns());
    return names;
}

const std::vector<std::string>& Markings::MagicPatterns() {
    static const std::vector<std::string> names = NamesOf(MagicFns());
    return names;
}

std::shared_ptr<engine::Texture2D> Markings::Pattern(const std::string& pattern, const Color& color) {
    // Clear pixels carry the pattern's colour too, so filtering across a dot's edge blends only
    // the alpha and draws no dark rim.
    auto t = std::make_shared<engine::Texture2D>(kWidth, kHeight, Color{color.r, color.g, color.b, 0});
    t->name = "Pattern" + pattern;
    t->wrapMode = engine::TextureWrapMode::Clamp;
    bool magic = false;
    const PatternFn* fn = FindFn(pattern, magic);
    if (!fn) {
        engine::Log::Warning("Markings: no pattern named \"" + pattern + "\"; it shows nothing");
        t->Apply();
        return t;
    }
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            float px = float(x) + 0.5f, py = float(y) + 0.5f;
            float a = std::clamp((*fn)(px, py, px / kWidth, py / kHeight), 0.0f, 1.0f);
            t->SetPixel(x, y, {color.r, color.g, color.b, a * color.a});
        }
    t->Apply();
    return t;
}

// Paints a fresh picture on each call, with nothing cached, so hold on to the result instead of
// asking every frame.
engine::MaterialPtr Markings::Material(const std::string& pattern, const Color& color) {
    auto m = engine::Material::Create(engine::ShaderKind::Transparent);
    m->name = "Marking" + pattern;
    m->SetMainTexture(Pattern(pattern, color));
    bool magic = false;
    FindFn(pattern, magic);
    // The see-through shader is unlit: spots are toned down to sit in the coat's light,
    // magic signs keep their full colour and glow a little.
    if (magic)
        m->SetColor("_EmissionColor", Shade(color, 0.25f));
    else
        m->SetColor({0.85f, 0.85f, 0.85f, 1});
    return m;
}

// boneNames must be in the order boneIndices counts. Gives null when the body lacks one bone index
// per vertex or no vertex hangs on the listed bones.
MeshPtr Markings::Shell(const Mesh& body, const std::vector<std::string>& boneNames) {
    static const std::vector<std::string> kShellBones = {"Pelvis", "Spine", "Spine1", "Spine2", "Neck", "Neck1"};
    const size_t n = body.positions.size();
    if (body.boneIndices.size() != n) return nullptr;
    Mesh withNormals(body);
    if (withNormals.normals.size() != n) withNormals.RecalculateNormals();
    std::vector<int> remap(n, -1);
    std::vector<uint32_t> kept;
    for (size_t i = 0; i < n; ++i) {
        size_t bone = body.boneIndices[i];
        if (bone < boneNames.size() &&
            std::find(kShellBones.begin(), kShellBones.end(), boneNames[bone]) != kShellBones.end()) {
            remap[i] = int(kept.size());
            kept.push_back(uint32_t(i));
        }
    }
    if (kept.empty()) return nullptr;
    // Around the long axis through the middle of the kept part; along it from tail to head.
    float minY = 1e9f, maxY = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (uint32_t i : kept) {
        const Vec3& p = body.positions[i];
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    }
    // The floor on length keeps v finite when the kept part is flat along z.
    const float midY = (minY + maxY) * 0.5f, length = std::max(maxZ - minZ, 1e-3f);
    auto shell = std::make_shared<Mesh>("MarkingShell");
    for (uint32_t i : kept) {
        const Vec3& p = body.positions[i];
        Vec3 nrm = withNormals.normals[i];
        shell->positions.push_back(p + nrm * kShellOffset);
        shell->normals.push_back(nrm);
        // Straight up gives u = 0.5, the +x side 0.75, and the underside 0 or 1.
        float angle = std::atan2(p.x, p.y - midY);  // 0 on the back
        shell->uvs.push_back({0.5f + angle / (2 * engine::math::kPi), (p.z - minZ) / length});
        shell->boneIndices.push_back(body.boneIndices[i]);
    }
    for (size_t t = 0; t + 2 < body.indices.size(); t += 3) {
        int a = remap[body.indices[t]], b = remap[body.indices[t + 1]], c = remap[body.indices[t + 2]];
        // A triangle needs all three corners in the shell; one that crosses into a leg or the head
        // is dropped.
        if (a < 0 || b < 0 || c < 0) continue;
        shell->indices.insert(shell->indices.end(), {uint32_t(a), uint32_t(b), uint32_t(c)});
    }
    // Bone indices were copied unchanged, so the bind poses must come over whole and in order.
    shell->bindPoses = body.bindPoses;
    for (const auto& shape : body.blendShapes) {
        std::vector<Vec3> deltas;
        deltas.reserve(kept.size());
        for (uint32_t i : kept) deltas.push_back(i < shape.deltas.size() ? shape.deltas[i] : Vec3(0));
        shell->AddBlendShape(shape.name, std::move(deltas));
    }
    shell->RecalculateBounds();
    return shell;
}

void Markings::AddOverlays(engine::GameObject& root, const engine::SkinnedMeshRenderer& body) {
    const MeshPtr& source = body.sharedMesh();
    if (!source) return;
    std::vector<std::string> names;
    // A null bone still gets an entry, or later names would slip off their bone indices.
    for (auto& b : body.bones) names.push_back(b ? b->name() : "");
    MeshPtr shell = Shell(*source, names);
    if (!shell) return;
    for (const char* objectName : {kSpotsObject, kMagicObject}) {
        engine::GameObject* go = root.engine().CreateGameObject(objectName, &root.transform());
        auto* smr = go->AddComponent<engine::SkinnedMeshRenderer>();
        smr->SetSharedMesh(shell);
        smr->bones = body.bones;
        smr->castShadows = false;
        go->SetActive(false);
    }
}

} // namespace Fernwick::Art

/*
 * Builds antler meshes from tapered cylinders and hands them out by object name. A name's position
 * in Names() is the kind number that MakeAntlers branches on, so the list and those branches must
 * change together. Meshes go through MeshCache under a key made from the name, while Material
 * makes a new material at each call.
 */
#include "game/art/Antlers.h"

#include <algorithm>

#include "game/art/MeshCache.h"
#include "game/art/Skins.h"
#include "engine/render/MeshBuilder.h"

namespace Fernwick::Art {

using engine::Color;
using engine::MeshBuilder;
using engine::MeshPtr;
using engine::Vec3;

namespace {

MeshPtr MakeAntlers(int kind) {
    MeshBuilder b;
    b.color = Color::White();
    b.uv = Skins::AntlerUv();
    // Runs for -1 and then +1; multiplying x offsets by sx mirrors the second beam.
    for (int side = -1; side <= 1; side += 2) {
        float sx = float(side);
        Vec3 base(sx * 0.08f, 0, 0);
        if (kind == 0) {  // spike
            b.Cylinder(base, base + Vec3(sx * 0.05f, 0.3f, -0.03f), 0.03f, 0.0f, 5);
            continue;
        }
        // Kind 4, the crystal set, has no branch of its own and takes the last values: length 0.7
        // and four tines.
        float len = kind == 1 ? 0.55f : kind == 2 ? 0.65f : kind == 3 ? 0.75f : kind == 5 ? 0.5f : 0.7f;
        Vec3 top = base + Vec3(sx * 0.28f, len, 0.1f);
        b.Cylinder(base, top, 0.035f, 0.015f, 5);
        int tines = kind == 1 ? 2 : kind == 2 ? 3 : kind == 3 ? 5 : kind == 5 ? 3 : 4;
        for (int i = 0; i < tines; ++i) {
            // Spreads the tines from 30% of the beam upwards, stopping short of 90%: two tines sit
            // at 0.3 and 0.6.
            float t = 0.3f + 0.6f * float(i) / float(tines);
            Vec3 p = base + (top - base) * t;
            Vec3 tip = p + Vec3(sx * (kind == 3 ? 0.12f : 0.03f), 0.17f, -0.07f);
            b.Cylinder(p, tip, 0.02f, 0.0f, 4, false);
        }
        if (kind == 3) b.Sphere(top, Vec3(0.06f, 0.02f, 0.08f), 5, 2);
        if (kind == 5) b.Sphere(top + Vec3(sx * 0.04f, 0.02f, 0), Vec3(0.14f, 0.03f, 0.11f), 6, 2);  // palm
    }
    return b.Build("Antlers");
}

} // namespace

const std::vector<std::string>& Antlers::Names() {
    static const std::vector<std::string> names = {"AntlersSpike", "AntlersClassic", "AntlersBranch", "AntlersCrown",
                                                   "AntlersCrystal", "AntlersPalmate"};
    return names;
}

MeshPtr Antlers::Mesh(const std::string& name) {
    const auto& names = Names();
    auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return nullptr;
    int kind = int(it - names.begin());
    return MeshCache::Shared("antlers" + name, [&] { return MakeAntlers(kind); });
}

engine::MaterialPtr Antlers::Material(const std::string& name, const Color& antlerColor) {
    auto mat = engine::Material::Create(engine::ShaderKind::Lit, antlerColor);
    mat->name = "Antlers";
    if (name == "AntlersCrystal") {
        mat->SetColor({0.6f, 0.85f, 1.0f, 1});
        mat->SetColor("_EmissionColor", {0.25f, 0.45f, 0.6f, 1});
    }
    return mat;
}

} // namespace Fernwick::Art

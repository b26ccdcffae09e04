#pragma once
// Generated low-poly building blocks: primitives, terrain, water and the shared vertex-colour
// materials. There are no art files; every mesh is built from primitives and seeded noise,
// vertex-coloured and flat-shaded. What a game's things look like is built on top of these.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/HeightField.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class GameObject;
class Transform;
class Engine;

class ModelKit {
public:
    // Shared lit material that shows vertex colours as they are.
    static MaterialPtr VertexLit();
    static MaterialPtr VertexUnlit();
    // A new water material ("_Color" deep colour, "_HorizonColor" at grazing angles).
    static MaterialPtr WaterMaterial();

    static MeshPtr Cube(float size = 1, const Color& c = Color::White());
    static MeshPtr Box(const Vec3& size, const Color& c = Color::White());
    static MeshPtr Sphere(float radius = 0.5f, const Color& c = Color::White(), int segments = 12, int rings = 8);
    static MeshPtr Cylinder(float radius = 0.5f, float height = 1, const Color& c = Color::White(), int segments = 12);
    // In the XY plane facing -Z (towards a camera looking along +Z), centred, uv 0..1.
    static MeshPtr Quad(float width = 1, float height = 1, const Color& c = Color::White());
    // In the XZ plane facing up, centred.
    static MeshPtr Plane(float size = 10, int cells = 1, const Color& c = Color::White());

    // Ground coloured grass / dirt / rock by height and slope; sand near the water line.
    static MeshPtr Terrain(const HeightField& field, float waterLevel = 0);
    // The same ground cut into chunksPerSide² meshes, so the camera culls what it does not see.
    static std::vector<MeshPtr> TerrainChunks(const HeightField& field, float waterLevel = 0, int chunksPerSide = 8);
    // An object whose children draw the chunks (one shared material; they cast no shadows).
    static GameObject* SpawnTerrain(Engine& eng, const std::string& name, const HeightField& field,
                                    float waterLevel = 0, int chunksPerSide = 8, Transform* parent = nullptr);
    static MeshPtr Water(float size, int cells = 16);

    // Seeded hash noise in [0, 1): the same (seed, i) gives the same value on every machine.
    static float Noise01(uint32_t seed, uint32_t i);
    // Scales a colour's RGB by k, clamped to 1 (alpha kept).
    static Color Shade(const Color& c, float k);

    // An object with a MeshRenderer showing the mesh (vertex-lit material unless given).
    static GameObject* Spawn(Engine& eng, const std::string& name, MeshPtr mesh, const Vec3& position,
                             MaterialPtr material = nullptr, Transform* parent = nullptr);
};

} // namespace engine

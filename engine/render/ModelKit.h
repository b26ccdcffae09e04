#pragma once
// Generated low-poly art: primitives, terrain, water, plants, rocks, props and skins. There are
// no art files; every mesh is built from primitives and seeded noise, vertex-coloured and
// flat-shaded. Meshes of the same kind and variant are made once and shared, so a forest of
// identical trees draws as a few instanced batches.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/HeightField.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class Texture2D;
class GameObject;
class Transform;
class Engine;

enum class TreeKind { Pine, Broadleaf, Birch, Dead };
enum class PlantKind { Bush, BerryBush, Mushroom, Flower, Fern, Clover, GrassTuft, Reeds };
enum class PropKind {
    House, Fence, Table, Bench, Bed, SaltLick, SparringLog, Trail, Pond, HerbGarden, Spring, HornTree, Meadow,
    Stream, Stump, Log, FallenTree, Cart, Well, Coin, HealthPack, QuestMarker, Arrow, Gate, Footprint,
    HatFlowerCrown, HatLeafCap, HatMushroomCap, HatAcornHelmet, HatBirdsNest,
};

struct SkinColors {
    Color coat{0.55f, 0.36f, 0.22f, 1};
    Color belly{0.86f, 0.76f, 0.62f, 1};
    Color antler{0.86f, 0.80f, 0.66f, 1};
    Color dark{0.12f, 0.09f, 0.07f, 1};
};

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

    // variant picks one of a few shapes and colourings (same variant = same shared mesh). Trees
    // carry a far stand-in (lodMesh) with about a quarter of the triangles.
    static MeshPtr Tree(TreeKind kind, uint32_t variant = 0);
    static MeshPtr Plant(PlantKind kind, uint32_t variant = 0);
    static MeshPtr Rock(uint32_t variant = 0);
    static MeshPtr Prop(PropKind kind);

    // Antler sets by object name: "AntlersSpike", "AntlersClassic", "AntlersBranch",
    // "AntlersCrown", "AntlersCrystal". Unknown names give null.
    static MeshPtr Antlers(const std::string& name);
    static const std::vector<std::string>& AntlerNames();

    // A 64×4 skin: coat in columns 0–15, belly 16–31, antler colour 32–47 (so pixel (32, 0)
    // is the antler colour), dark parts 48–63. Body meshes sample it through their uvs.
    static std::shared_ptr<Texture2D> SkinTexture(const SkinColors& colors);
    // The deer skins in shop order: fawn brown, autumn red, silver, snow white, dusk, golden,
    // forest spirit, starlight.
    static std::vector<SkinColors> DeerSkins();
    static Vec2 CoatUv() { return {8.5f / 64, 0.5f}; }
    static Vec2 BellyUv() { return {24.5f / 64, 0.5f}; }
    static Vec2 AntlerUv() { return {40.5f / 64, 0.5f}; }
    static Vec2 DarkUv() { return {56.5f / 64, 0.5f}; }

    static std::vector<TreeKind> AllTreeKinds();
    static std::vector<PlantKind> AllPlantKinds();
    static std::vector<PropKind> AllPropKinds();
    static std::string Name(PropKind kind);

    // An object with a MeshRenderer showing the mesh (vertex-lit material unless given).
    static GameObject* Spawn(Engine& eng, const std::string& name, MeshPtr mesh, const Vec3& position,
                             MaterialPtr material = nullptr, Transform* parent = nullptr);
};

} // namespace engine

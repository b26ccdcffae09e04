#pragma once
// Builds animals and people as object hierarchies: a bone skeleton of named objects, one
// skinned body mesh (rigidly bound to the bones, with the nine body-shape blend shapes on
// deer), antler sets on the head to show or hide by name, and the engine's RigPoser
// that moves legs, neck, head, jaw, ears and tail from the animator state. Every four-legged
// species is the same builder read from its row of proportions; the deer's bone paths are in
// DeerBones.h.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/art/Skins.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
} // namespace engine

namespace Fernwick::Art {

enum class CreatureKind { Deer, Fawn, Elk, Wolf, Fox, Bear, Boar, Hare };

// Proportions of a four-legged creature, metres and degrees.
struct CreatureShape {
    std::string species = "Deer";
    float legLength = 0.75f;     // ground to the underside of the body
    float bodyLength = 1.2f;
    float bodyHeight = 0.32f;    // half height of the torso
    float bodyWidth = 0.24f;     // half width
    float neckLength = 0.55f;
    float neckAngle = 55;        // above horizontal
    float headLength = 0.42f;
    float headRadius = 0.13f;
    float earLength = 0.16f;
    float earWidth = 0.06f;
    float tailLength = 0.14f;
    float tailAngle = -60;       // from horizontal (negative droops)
    float legThickness = 0.05f;
    bool hoofed = true;
    bool tusks = false;
    bool bodyShapes = false;     // the nine blend shapes
    SkinColors skin;
    // Antler object shown at build ("" = none); with antlerSets every set in Antlers::Names
    // is added (hidden but the shown one), otherwise only that one.
    std::string antlers;
    bool antlerSets = false;
    // With bodyShapes: the hidden spot and magic-sign overlays (Markings.h) over the torso
    // and neck, which follow the same shapes.
    bool markings = true;
};

// Proportions of the robed figure (quest giver), heights from the ground in metres, x to the
// figure's left or right side.
struct HumanoidShape {
    float hipHeight = 0.95f, spineHeight = 1.15f, chestHeight = 1.4f, neckHeight = 1.55f, headBoneHeight = 1.72f;
    engine::Vec2 shoulder{0.24f, 1.48f};         // x, height
    engine::Vec3 hand{0.3f, 0.9f, 0.05f};        // where the sleeve ends
    float handHeight = 0.86f, handRadius = 0.05f;
    float armRadius = 0.06f, wristRadius = 0.05f;
    engine::Vec2 hip{0.1f, 0.9f};                // x, height of the legs' top
    float footHeight = 0.05f, legRadius = 0.07f, ankleRadius = 0.06f;
    float robeHem = 0.35f, robeTop = 1.5f, robeHemRadius = 0.32f, robeTopRadius = 0.18f;
    float headHeight = 1.75f;
    engine::Vec3 headRadii{0.13f, 0.15f, 0.13f};
    float hoodBase = 1.85f, hoodTip = 2.1f, hoodRadius = 0.2f;
    engine::Vec3 eye{0.05f, 1.78f, 0.12f};       // the right eye; the left mirrors it
    float eyeRadius = 0.018f;
    engine::Color skin{0.85f, 0.68f, 0.55f, 1};
    engine::Color hood{0.35f, 0.3f, 0.25f, 1};
    float legShade = 0.6f;                       // legs in a darker robe colour
    float cycleSeconds = 2.5f;
};

class CreatureBuilder {
public:
    static const CreatureShape& ShapeOf(CreatureKind kind);
    static engine::GameObject* Build(engine::Engine& eng, CreatureKind kind, const std::string& name,
                                     engine::Transform* parent = nullptr);
    static engine::GameObject* Build(engine::Engine& eng, const CreatureShape& shape, const std::string& name,
                                     engine::Transform* parent = nullptr);
    // On bones "Hips", "Spine", "Chest", "Neck", "Head", "ArmL", "ArmR", "LegL", "LegR".
    static engine::GameObject* BuildHumanoid(engine::Engine& eng, const std::string& name, const engine::Color& robe,
                                             engine::Transform* parent = nullptr,
                                             const HumanoidShape& shape = HumanoidShape{});
    // Blend shape order of deer bodies: Belly, Neck, Eyes, Ears, Face1, Face2, Feet, Tail, DeerBelly.
    static const std::vector<std::string>& BlendShapeNames();
    static std::vector<CreatureKind> AllKinds();
    static std::string Name(CreatureKind kind);
};

} // namespace Fernwick::Art

#pragma once
// Builds animals and people as object hierarchies: a bone skeleton of named objects, one
// skinned body mesh (rigidly bound to the bones, with the nine body-shape blend shapes on
// deer), antler sets on the head to show or hide by name, and a CreaturePoser that moves
// legs, neck, head, jaw, ears and tail from the animator state.
// Deer bone paths from the root: CG/Pelvis/Spine/Spine1/Spine2, .../Spine2/Neck/Neck1/Head
// (ears, antlers, "HatSlot") and .../Spine2/Neck/Head/Jaw/Tongue.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ModelKit.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

enum class CreatureKind { Deer, Fawn, Elk, Wolf, Fox, Bear, Boar, Hare };

struct CreatureShape {
    std::string species = "Deer";
    float legLength = 0.75f;     // ground to the underside of the body, metres
    float bodyLength = 1.2f;
    float bodyHeight = 0.32f;    // half height of the torso
    float bodyWidth = 0.24f;     // half width
    float neckLength = 0.55f;
    float neckAngle = 55;        // degrees above horizontal
    float headLength = 0.42f;
    float headRadius = 0.13f;
    float earLength = 0.16f;
    float earWidth = 0.06f;
    float tailLength = 0.14f;
    float tailAngle = -60;       // degrees from horizontal (negative droops)
    float legThickness = 0.05f;
    bool hoofed = true;
    bool tusks = false;
    bool bodyShapes = false;     // the nine blend shapes
    SkinColors skin;
    // Antler object shown at build ("" = none); every set in ModelKit::AntlerNames is added.
    std::string antlers;
    bool antlerSets = false;
};

class CreatureBuilder {
public:
    static CreatureShape ShapeOf(CreatureKind kind);
    static GameObject* Build(Engine& eng, CreatureKind kind, const std::string& name, Transform* parent = nullptr);
    static GameObject* Build(Engine& eng, const CreatureShape& shape, const std::string& name,
                             Transform* parent = nullptr);
    // A robed figure (quest giver) with head, arms and legs on bones "Hips", "Spine", "Chest",
    // "Neck", "Head", "ArmL", "ArmR", "LegL", "LegR".
    static GameObject* BuildHumanoid(Engine& eng, const std::string& name, const Color& robe,
                                     Transform* parent = nullptr);
    // Blend shape order of deer bodies: Belly, Neck, Eyes, Ears, Face1, Face2, Feet, Tail, DeerBelly.
    static const std::vector<std::string>& BlendShapeNames();
    static std::vector<CreatureKind> AllKinds();
    static std::string Name(CreatureKind kind);
};

} // namespace engine

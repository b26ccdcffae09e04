#pragma once
// Spot patterns and magic signs: overlay shells a little outside a creature's torso and neck,
// skinned to the same bones and carrying the same body shapes, wearing a see-through pattern
// material. The pattern lives in the material, so one shell shows any pattern.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
class SkinnedMeshRenderer;
class Texture2D;
} // namespace engine

namespace Fernwick::Art {

class Markings {
public:
    static constexpr const char* kSpotsObject = "Spots";
    static constexpr const char* kMagicObject = "MagicSigns";

    // Spot patterns: "WhiteDots", "Dapple", "Stripes", "Rosettes", "Saddle", "Freckles".
    static const std::vector<std::string>& SpotPatterns();
    // Magic signs: "Runes", "Swirl", "Stars", "Moon".
    static const std::vector<std::string>& MagicPatterns();
    // A 64×32 picture of the pattern, coloured, transparent where it has nothing. u runs
    // around the body (0.5 = the back), v from tail to head. Unknown names give a clear
    // picture and a log line.
    static std::shared_ptr<engine::Texture2D> Pattern(const std::string& pattern, const engine::Color& color);
    // A new see-through material wearing the pattern; magic signs glow.
    static engine::MaterialPtr Material(const std::string& pattern, const engine::Color& color);

    // The shell of the body's torso and neck: every vertex bound to one of those bones,
    // pushed out along its normal, with uvs around and along the body.
    static engine::MeshPtr Shell(const engine::Mesh& body, const std::vector<std::string>& boneNames);
    // Adds the two hidden overlay objects (kSpotsObject, kMagicObject) under root, skinned
    // like the body.
    static void AddOverlays(engine::GameObject& root, const engine::SkinnedMeshRenderer& body);
};

} // namespace Fernwick::Art

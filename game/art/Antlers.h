#pragma once
// Antler sets, in a deer's skin's antler colour (their uvs sample it).
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Fernwick::Art {

class Antlers {
public:
    // By object name: "AntlersSpike", "AntlersClassic", "AntlersBranch", "AntlersCrown",
    // "AntlersCrystal", "AntlersPalmate". Unknown names give null.
    static engine::MeshPtr Mesh(const std::string& name);
    static const std::vector<std::string>& Names();
    // A new lit material for the set in the skin's antler colour; crystal antlers glow.
    static engine::MaterialPtr Material(const std::string& name, const engine::Color& antlerColor);
};

} // namespace Fernwick::Art
